#pragma once

#include <memory>
#include <string>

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

private:
    void OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) override;
    std::uint32_t OnCopyData(std::uint32_t dataWord, std::u16string text,
                             base::WindowHandle sender) override;
    void ReportUser() const;

    base::WindowHandle m_own = 0;
    std::unique_ptr<host::HostLink> m_link;
    std::unique_ptr<host::HostSession> m_session;
};
