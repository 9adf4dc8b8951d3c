#pragma once

#include <cstdint>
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

    MessageTable& On(std::uint32_t msg, MessageHandler handler) {
        m_entries.push_back({Kind::Message, msg, 0, 0, handler, nullptr, nullptr});
        return *this;
    }
    // A command (kMsgCommand with notification code 0: a click or a menu choice) with this id.
    MessageTable& OnCommand(unsigned id, CommandHandler handler) {
        return OnControl(id, 0, handler);
    }
    // A control notification: kMsgCommand with this id and this notification code.
    MessageTable& OnControl(unsigned id, unsigned code, CommandHandler handler) {
        m_entries.push_back({Kind::Command, kMsgCommand, id, code, nullptr, handler, nullptr});
        return *this;
    }
    // Commands (code 0) with ids first..last inclusive; the handler gets the id.
    MessageTable& OnCommandRange(unsigned first, unsigned last, RangeHandler handler) {
        m_entries.push_back({Kind::Range, first, last, 0, nullptr, nullptr, handler});
        return *this;
    }

    // Runs the first matching handler and returns true; false when the table has none for msg.
    // A command handler's result is 0.
    bool Dispatch(T& window, std::uint32_t msg, WParam wparam, LParam lparam,
                  LResult& result) const {
        for (const Entry& entry : m_entries) {
            if (entry.kind == Kind::Message && entry.msg == msg) {
                result = (window.*entry.message)(wparam, lparam);
                return true;
            }
            if (msg != kMsgCommand)
                continue;
            unsigned id = CommandId(wparam);
            unsigned code = CommandCode(wparam);
            if (entry.kind == Kind::Command && entry.id == id && entry.code == code) {
                (window.*entry.command)();
                result = 0;
                return true;
            }
            if (entry.kind == Kind::Range && code == 0 && id >= entry.msg && id <= entry.id) {
                (window.*entry.range)(id);
                result = 0;
                return true;
            }
        }
        return false;
    }

private:
    enum class Kind { Message, Command, Range };
    struct Entry {
        Kind kind;
        std::uint32_t msg; // the message, or the first id of a range
        unsigned id;       // the command id, or the last id of a range
        unsigned code;
        MessageHandler message;
        CommandHandler command;
        RangeHandler range;
    };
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
