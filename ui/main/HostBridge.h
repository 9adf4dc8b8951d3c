#pragma once

#include <memory>
#include <string>

#include "base/TimerService.h"
#include "host/HostLink.h"
#include "host/HostSession.h"
#include "host/HostSessionOwner.h"

class CDomodalDlg;
class CQuorvantelDlg;

// Stands between the host session and the main window: what the session asks of the window is
// passed on to it, and what arrives from the host goes to the session, after which the user is
// reported for diagnostics (the token only as its fingerprint). The main window owns it.
class HostBridge : private host::HostSessionOwner, private host::HostLinkListener {
public:
    explicit HostBridge(CQuorvantelDlg& window);
    ~HostBridge() override;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Starts the session over link for the window's launch fields and listens for the host.
    void Start(std::unique_ptr<host::HostLink> link, base::TimerService& timers);
    // Null before Start.
    host::HostSession* Session() { return m_session.get(); }

private:
    void ShowAndRaise(host::Topmost topmost) override;
    void Hide() override;
    void RedrawEdgeLater() override;
    void SaveRecentlyUsed() override;
    void SaveAdvertisementState() override;
    void DeleteSearchCache() override;
    void Quit() override;
    void LeaveSearchTab(host::SearchLeave how) override;
    void SelectFavoritesRow() override;
    void SelectRecentlyUsedRow() override;
    bool IsFavoritesRowShown() const override;
    void OpenFavoritesFromHost(const std::u16string& text) override;
    void OpenFavoritesPathFromHost(const std::u16string& path) override;
    void OpenGalleryFromHost(const std::u16string& name) override;
    void SearchFromHost(const std::u16string& text) override;
    void HideForHostWait() override;
    void RunHostWait() override;
    void EndHostWait() override;
    void ShowAfterHostWait() override;

    void OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) override;
    std::uint32_t OnCopyData(std::uint32_t dataWord, std::u16string text,
                             base::WindowHandle sender) override;
    void ReportUser() const;

    CQuorvantelDlg& m_window;
    std::unique_ptr<host::HostLink> m_link;
    std::unique_ptr<host::HostSession> m_session;
    CDomodalDlg* m_hostWait = nullptr;
};
