#pragma once

#include "host/HostLink.h"

#include <map>
#include <set>
#include <vector>

namespace host {

// An in-process host link for platforms without X11: it records what the system sends and lets
// a caller play the host by injecting messages. Only windows added with AddWindow are live.
class StandInHostLink : public HostLink {
public:
    struct PostedMessage {
        base::WindowHandle target;
        std::uint32_t msg;
        std::uint32_t wparam;
        std::uint32_t lparam;
        friend bool operator==(const PostedMessage&, const PostedMessage&) = default;
    };

    bool Post(base::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
              std::uint32_t lparam) override;
    bool SetWindowText(base::WindowHandle target, const std::u16string& text) override;
    bool IsWindow(base::WindowHandle target) override;
    void Listen(base::WindowHandle own, HostLinkListener* listener) override;

    // Makes a host window live or gone; 0 is never live.
    void AddWindow(base::WindowHandle window);
    void RemoveWindow(base::WindowHandle window);

    // Delivers a posted message to the listener; false when nobody listens.
    bool InjectHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam);
    // Delivers a text request; returns the listener's result, 0 when nobody listens.
    std::uint32_t InjectCopyData(std::uint32_t dataWord, const std::u16string& text,
                                 base::WindowHandle sender);

    // Everything posted to live windows, oldest first.
    const std::vector<PostedMessage>& Posted() const { return m_posted; }
    void ClearPosted() { m_posted.clear(); }
    // The last text set on a window; "" when none was set.
    std::u16string WindowText(base::WindowHandle window) const;
    base::WindowHandle ListeningWindow() const { return m_own; }

private:
    std::set<base::WindowHandle> m_live;
    std::vector<PostedMessage> m_posted;
    std::map<base::WindowHandle, std::u16string> m_texts;
    base::WindowHandle m_own = 0;
    HostLinkListener* m_listener = nullptr;
};

} // namespace host
