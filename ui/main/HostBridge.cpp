#include "ui/main/HostBridge.h"

#include "base/Diagnostics.h"
#include "base/Redact.h"
#include "ui/controls/CDomodalDlg.h"
#include "ui/main/CQuorvantelDlg.h"

HostBridge::HostBridge(CQuorvantelDlg& window) : m_window(window) {}

HostBridge::~HostBridge() {
    if (m_link)
        m_link->Listen(m_window.Handle(), nullptr);
}

void HostBridge::Start(std::unique_ptr<host::HostLink> link, base::TimerService& timers) {
    m_link = std::move(link);
    host::HostSessionOwner& owner = *this;
    m_session = std::make_unique<host::HostSession>(*m_link, owner, m_window.Handle(), timers);
    m_session->SetHostWindow(m_window.LaunchFields().hostWindow);
    m_session->SetInsertMode(m_window.LaunchFields().insertMode);
    m_link->Listen(m_window.Handle(), this);
}

void HostBridge::ShowAndRaise(host::Topmost topmost) {
    m_window.ShowAndRaise(topmost == host::Topmost::Yes);
}

void HostBridge::Hide() {
    m_window.Hide();
}

void HostBridge::RedrawEdgeLater() {
    m_window.RedrawEdgeLater();
}

void HostBridge::SaveRecentlyUsed() {
    m_window.SaveRecentlyUsed();
}

void HostBridge::SaveAdvertisementState() {
    m_window.SaveAdvertisementState();
}

void HostBridge::DeleteSearchCache() {
    m_window.DeleteSearchCache();
}

void HostBridge::Quit() {
    m_window.EndDialog(platform::kIdCancel);
}

void HostBridge::LeaveSearchTab(host::SearchLeave how) {
    m_window.LeaveSearchForHost(how);
}

void HostBridge::SelectFavoritesRow() {
    m_window.SelectFavoritesRow();
}

void HostBridge::SelectRecentlyUsedRow() {
    m_window.SelectRecentlyUsedRow();
}

bool HostBridge::IsFavoritesRowShown() const {
    return m_window.IsFavoritesRowShown();
}

void HostBridge::OpenFavoritesFromHost(const std::u16string&) {
    base::DebugOutput("host asks to open the favorites");
}

void HostBridge::OpenFavoritesPathFromHost(const std::u16string& path) {
    m_window.OpenFavoritesPathFromHost(path);
}

void HostBridge::OpenGalleryFromHost(const std::u16string& name) {
    m_window.OpenGalleryFromHost(name);
}

void HostBridge::SearchFromHost(const std::u16string& text) {
    m_window.SearchFromHost(text);
}

void HostBridge::HideForHostWait() {
    m_window.Hide();
    m_window.Enable(false);
}

void HostBridge::RunHostWait() {
    CDomodalDlg wait;
    m_hostWait = &wait;
    wait.DoModal(&m_window);
    m_hostWait = nullptr;
}

void HostBridge::EndHostWait() {
    if (m_hostWait)
        m_hostWait->EndDialog(platform::kIdOk);
}

void HostBridge::ShowAfterHostWait() {
    m_window.Show();
    m_window.Enable(true);
}

void HostBridge::OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) {
    m_session->OnHostMessage(msg, wparam, lparam);
    ReportUser();
}

std::uint32_t HostBridge::OnCopyData(std::uint32_t dataWord, std::u16string text,
                                     base::WindowHandle sender) {
    std::uint32_t reply = m_session->OnCopyData(dataWord, std::move(text), sender);
    ReportUser();
    return reply;
}

void HostBridge::ReportUser() const {
    base::DebugOutput("host window " + std::to_string(m_session->HostWindow()) + ", user id " +
                      std::to_string(m_session->UserId()) + ", token " +
                      base::RedactToken(m_session->UserToken()));
}
