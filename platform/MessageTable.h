#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Messages.h"

namespace platform {

// The message table of one window class: (message, handler) and (command id, handler) pairs,
// built once as a function-local static and consulted by the class's WindowProc before its base.
//
//   LResult CFoo::WindowProc(std::uint32_t msg, WParam w, LParam l) {
//       static const auto table = MessageTable<CFoo>()
//                                     .On(kMsgUser + 1500, &CFoo::OnViewEvent)
//                                     .OnCommand(1000, &CFoo::OnCloseButton);
//       LResult result = 0;
//       return table.Dispatch(*this, msg, w, l, result) ? result : Window::WindowProc(msg, w, l);
//   }
//
// VELMORA_MESSAGE_TABLE(CFoo, Window) declares that WindowProc and a static Messages() to fill.
template <class T> class MessageTable {
public:
    using MessageHandler = LResult (T::*)(WParam, LParam);
    using CommandHandler = void (T::*)();
    using RangeHandler = void (T::*)(unsigned id);
    using EventHandler = void (T::*)(LParam);

    MessageTable& On(std::uint32_t msg, MessageHandler handler) {
        return Add(
            {Kind::Message, msg, 0, 0},
            [handler](T& w, WParam wparam, LParam lparam) { return (w.*handler)(wparam, lparam); });
    }
    // A command (kMsgCommand with notification code 0: a click or a menu choice) with this id.
    MessageTable& OnCommand(unsigned id, CommandHandler handler) {
        return OnControl(id, 0, handler);
    }
    // A control notification: kMsgCommand with this id and this notification code.
    MessageTable& OnControl(unsigned id, unsigned code, CommandHandler handler) {
        return Add(
            {Kind::Command, kMsgCommand, id, code},
            [handler](T& w, WParam, LParam) { return (w.*handler)(), LResult(0); });
    }
    // Commands (code 0) with ids first..last inclusive; the handler gets the id.
    MessageTable& OnCommandRange(unsigned first, unsigned last, RangeHandler handler) {
        return Add(
            {Kind::Range, first, last, 0},
            [handler](T& w, WParam wparam, LParam) {
                return (w.*handler)(CommandId(wparam)), LResult(0);
            });
    }
    // Message msg with wparam code (a private message whose wparam selects the event); the
    // handler gets the lparam.
    MessageTable& OnEvent(std::uint32_t msg, WParam code, EventHandler handler) {
        return Add(
            {Kind::Event, msg, 0, 0, code},
            [handler](T& w, WParam, LParam lparam) { return (w.*handler)(lparam), LResult(0); });
    }

    // The same, handed straight to a part of the window (a pane it holds as member part).
    // A message handed to part, whose handler's result (if any) is not the message's: it answers 0.
    template <class Part, class R>
    MessageTable& On(std::uint32_t msg, Part T::*part, R (Part::*handler)(WParam, LParam)) {
        return Add(
            {Kind::Message, msg, 0, 0},
            [part, handler](T& w, WParam wparam, LParam lparam) {
                return ((w.*part).*handler)(wparam, lparam), LResult(0);
            });
    }
    template <class Part>
    MessageTable& OnCommand(unsigned id, Part T::*part, void (Part::*handler)()) {
        return OnControl(id, 0, part, handler);
    }
    template <class Part>
    MessageTable& OnControl(unsigned id, unsigned code, Part T::*part, void (Part::*handler)()) {
        return Add(
            {Kind::Command, kMsgCommand, id, code},
            [part, handler](T& w, WParam, LParam) { return ((w.*part).*handler)(), LResult(0); });
    }
    template <class Part>
    MessageTable& OnCommandRange(unsigned first, unsigned last, Part T::*part,
                                 void (Part::*handler)(unsigned id)) {
        return Add(
            {Kind::Range, first, last, 0},
            [part, handler](T& w, WParam wparam, LParam) {
                return ((w.*part).*handler)(CommandId(wparam)), LResult(0);
            });
    }
    template <class Part>
    MessageTable& OnEvent(std::uint32_t msg, WParam code, Part T::*part,
                          void (Part::*handler)(LParam)) {
        return Add(
            {Kind::Event, msg, 0, 0, code},
            [part, handler](T& w, WParam, LParam lparam) {
                return ((w.*part).*handler)(lparam), LResult(0);
            });
    }

    // Runs the first matching handler and returns true; false when the table has none for msg.
    // A command's or an event's result is 0.
    bool Dispatch(T& window, std::uint32_t msg, WParam wparam, LParam lparam,
                  LResult& result) const {
        for (const Entry& entry : m_entries) {
            if (Matches(entry.key, msg, wparam)) {
                result = entry.run(window, wparam, lparam);
                return true;
            }
        }
        return false;
    }

private:
    enum class Kind { Message, Command, Range, Event };
    struct Key {
        Kind kind;
        std::uint32_t msg; // the message, or the first id of a range
        unsigned id;       // the command id, or the last id of a range
        unsigned code;     // a command's notification code
        WParam event = 0;  // an event's wparam
    };
    struct Entry {
        Key key;
        std::function<LResult(T&, WParam, LParam)> run;
    };

    MessageTable& Add(Key key, std::function<LResult(T&, WParam, LParam)> run) {
        m_entries.push_back({key, std::move(run)});
        return *this;
    }

    static bool Matches(const Key& key, std::uint32_t msg, WParam wparam) {
        switch (key.kind) {
        case Kind::Message:
            return key.msg == msg;
        case Kind::Event:
            return key.msg == msg && key.event == wparam;
        case Kind::Command:
            return msg == kMsgCommand && CommandId(wparam) == key.id &&
                   CommandCode(wparam) == key.code;
        case Kind::Range:
            return msg == kMsgCommand && CommandCode(wparam) == 0 && CommandId(wparam) >= key.msg &&
                   CommandId(wparam) <= key.id;
        }
        return false;
    }

    std::vector<Entry> m_entries;
};

} // namespace platform

// Declares Class::WindowProc routed through Class::Messages() (to be defined by the class) and
// falling back to Base::WindowProc.
#define VELMORA_MESSAGE_TABLE(Class, Base)                                                         \
public:                                                                                            \
    ::platform::LResult WindowProc(std::uint32_t msg, ::platform::WParam wparam,                   \
                                   ::platform::LParam lparam) override {                           \
        ::platform::LResult result = 0;                                                            \
        if (Messages().Dispatch(*this, msg, wparam, lparam, result))                               \
            return result;                                                                         \
        return Base::WindowProc(msg, wparam, lparam);                                              \
    }                                                                                              \
    static const ::platform::MessageTable<Class>& Messages()
