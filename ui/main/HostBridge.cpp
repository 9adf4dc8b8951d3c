#include "ui/main/HostBridge.h"

#include "base/Diagnostics.h"
#include "base/Redact.h"
#include "host/HostProtocol.h"

#include <utility>

HostBridge::~HostBridge() {
    if (m_link)
        m_link->Listen(m_own, nullptr);
}

void HostBridge::Start(std::unique_ptr<host::HostLink> link, host::HostSessionOwners owners,
                       base::WindowHandle own, const host::LaunchCommand& launch,
                       base::TimerService& timers) {
    m_own = own;
    m_link = std::move(link);
    m_session = std::make_unique<host::HostSession>(*m_link, owners, own, timers);
    m_session->SetHostWindow(launch.hostWindow);
    m_session->SetInsertMode(launch.insertMode);
    m_link->Listen(own, this);
}

void HostBridge::OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) {
    if (m_busy && m_busy() && host::HeldDuringServiceWait(msg, wparam))
        return m_held.push_back({msg, wparam, lparam, {}, 0, false});
    m_session->OnHostMessage(msg, wparam, lparam);
    ReportUser();
}

std::uint32_t HostBridge::OnCopyData(std::uint32_t dataWord, std::u16string text,
                                     base::WindowHandle sender) {
    if (m_busy && m_busy() && host::CopyHeldDuringServiceWait(dataWord)) {
        m_held.push_back({dataWord, 0, 0, std::move(text), sender, true});
        return 1; // what the session answers for both held requests
    }
    std::uint32_t reply = m_session->OnCopyData(dataWord, std::move(text), sender);
    ReportUser();
    return reply;
}

void HostBridge::ReplayHeld() {
    std::vector<Held> held = std::exchange(m_held, {});
    for (Held& request : held)
        if (request.copyData)
            OnCopyData(request.msg, std::move(request.text), request.sender);
        else
            OnHostMessage(request.msg, request.wparam, request.lparam);
}

void HostBridge::ReportUser() const {
    base::DebugOutput("host window " + std::to_string(m_session->HostWindow()) + ", user id " +
                      std::to_string(m_session->UserId()) + ", token " +
                      base::RedactToken(m_session->UserToken()));
}
