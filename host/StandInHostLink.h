#pragma once

#include "platform/hostlink/HostLink.h"

#include <map>
#include <set>
#include <vector>

namespace hostlink {

// An in-process host link for platforms without X11: it records what the system sends and lets
// a caller play the host by injecting messages. Only windows added with AddWindow are live.
class StandInHostLink : public HostLink {
public:
    struct PostedMessage {
        platform::WindowHandle target;
        std::uint32_t msg;
        std::uint32_t wparam;
        std::uint32_t lparam;
        friend bool operator==(const PostedMessage&, const PostedMessage&) = default;
    };

    bool Post(platform::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
              std::uint32_t lparam) override;
    bool SetWindowText(platform::WindowHandle target, const std::u16string& text) override;
    bool IsWindow(platform::WindowHandle target) override;
    void Listen(platform::WindowHandle own, HostLinkListener* listener) override;

    // Makes a host window live or gone; 0 is never live.
    void AddWindow(platform::WindowHandle window);
    void RemoveWindow(platform::WindowHandle window);

    // Delivers a posted message to the listener; false when nobody listens.
    bool InjectHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam);
    // Delivers a text request; returns the listener's result, 0 when nobody listens.
    std::uint32_t InjectCopyData(std::uint32_t dataWord, const std::u16string& text,
                                 platform::WindowHandle sender);

    // Everything posted to live windows, oldest first.
    const std::vector<PostedMessage>& Posted() const { return m_posted; }
    void ClearPosted() { m_posted.clear(); }
    // The last text set on a window; "" when none was set.
    std::u16string WindowText(platform::WindowHandle window) const;
    platform::WindowHandle ListeningWindow() const { return m_own; }

private:
    std::set<platform::WindowHandle> m_live;
    std::vector<PostedMessage> m_posted;
    std::map<platform::WindowHandle, std::u16string> m_texts;
    platform::WindowHandle m_own = 0;
    HostLinkListener* m_listener = nullptr;
};

} // namespace hostlink
