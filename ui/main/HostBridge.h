#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/TimerService.h"
#include "host/HostConcerns.h"
#include "host/HostLink.h"
#include "host/HostSession.h"
#include "host/LaunchCommand.h"

// Carries what arrives from the host over the link to the host session, after which the user is
// reported for diagnostics (the token only as its fingerprint). The main window owns it; what the
// session asks in return goes to the objects named in its owners.
class HostBridge : private host::HostLinkListener {
public:
    HostBridge() = default;
    ~HostBridge() override;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Starts the session over link for the window own with the launch fields, and listens for
    // the host.
    void Start(std::unique_ptr<host::HostLink> link, host::HostSessionOwners owners,
               base::WindowHandle own, const host::LaunchCommand& launch,
               base::TimerService& timers);
    // Null before Start.
    host::HostSession* Session() const { return m_session.get(); }
    // While busy() is true, the requests that change the view or the user are held (a text
    // request is answered at once as the session would); ReplayHeld hands them on in order.
    void HoldWhile(std::function<bool()> busy) { m_busy = std::move(busy); }
    void ReplayHeld();

private:
    void OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) override;
    std::uint32_t OnCopyData(std::uint32_t dataWord, std::u16string text,
                             base::WindowHandle sender) override;
    void ReportUser() const;

    struct Held {
        std::uint32_t msg = 0;
        std::uint32_t wparam = 0;
        std::uint32_t lparam = 0;
        std::u16string text; // a text request's text (msg is then the data word)
        base::WindowHandle sender = 0;
        bool copyData = false;
    };

    base::WindowHandle m_own = 0;
    std::function<bool()> m_busy;
    std::vector<Held> m_held;
    std::unique_ptr<host::HostLink> m_link;
    std::unique_ptr<host::HostSession> m_session;
};
