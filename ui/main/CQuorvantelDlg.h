#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/LaunchCommand.h"
#include "platform/Dialog.h"
#include "platform/Image.h"
#include "platform/MessageTable.h"
#include "platform/hostlink/HostLink.h"
#include "platform/hostlink/HostSession.h"
#include "platform/hostlink/HostSessionOwner.h"

class CDomodalDlg;

// The one top-level window of the system: a frameless, topmost, skinned dialog that owns every
// model object and is the only thread that changes them.
class CQuorvantelDlg : public platform::Dialog,
                       private hostlink::HostSessionOwner,
                       private hostlink::HostLinkListener {
public:
    // What the window shows (0 a gallery, 1 recently used, 2 favorites, 3 the search tab).
    enum ViewState { kViewGallery = 0, kViewRecentlyUsed = 1, kViewFavorites = 2, kViewSearch = 3 };
    // Rows of the category list before the galleries.
    enum CategoryRow { kRowRecentlyUsed = 0, kRowFavorites = 1 };

    CQuorvantelDlg();
    ~CQuorvantelDlg() override;

    // The launch fields; written by start-up before the window runs.
    void SetLaunchFields(const app::LaunchCommand& command);
    const app::LaunchCommand& LaunchFields() const { return m_launch; }

    // The host session: host window, insert mode, user id and token. Null before initialisation.
    hostlink::HostSession* Host() { return m_host.get(); }

    VELMORA_MESSAGE_TABLE(CQuorvantelDlg, platform::Dialog);

protected:
    bool OnInitDialog() override;
    void OnPaint(platform::Canvas& canvas) override;
    void OnTimer(unsigned id) override;
    void OnShowWindow(bool shown) override;
    // Every key is consumed here, Enter and Escape included: they never end the main window, only
    // a close request or the host does.
    void OnKeyDown(int key, platform::Modifiers modifiers) override;
    void OnClose() override;

private:
    void LoadSkin();
    void PlaceCentredOnDesktop();
    void StartHostLink();
    void ReportUser() const;

    // What the host's messages do to the window.
    void ShowAndRaise(hostlink::Topmost topmost) override;
    void Hide() override { platform::Dialog::Hide(); }
    void RestartTimer(unsigned id, unsigned ms) override { SetTimer(id, ms); }
    void SaveRecentlyUsed() override;
    void SaveAdvertisementState() override;
    void Quit() override;
    void LeaveSearchTab(hostlink::SearchLeave how) override;
    void SelectFavoritesRow() override;
    void SelectRecentlyUsedRow() override;
    bool IsFavoritesRowShown() const override;
    void OpenFavoritesFromHost(const std::u16string& text) override;
    void OpenFavoritesPathFromHost(const std::u16string& path) override;
    void OpenGalleryFromHost(const std::u16string& name) override;
    void SearchFromHost(const std::u16string& text) override;
    std::filesystem::path DataFolder() const override;
    void HideForHostWait() override;
    void RunHostWait() override;
    void EndHostWait() override;
    void ShowAfterHostWait() override;

    // Host messages pass through the session, then the window reports the user for diagnostics.
    void OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) override;
    std::uint32_t OnCopyData(std::uint32_t dataWord, std::u16string text,
                             platform::WindowHandle sender) override;

    app::LaunchCommand m_launch;
    platform::Image m_background;  // the skin background, drawn once into its own surface
    platform::Image m_sprites;     // the sprite sheet of every icon
    int m_viewState = kViewRecentlyUsed;
    int m_selectedRow = -1;
    std::unique_ptr<hostlink::HostLink> m_link;
    std::unique_ptr<hostlink::HostSession> m_host;
    CDomodalDlg* m_hostWait = nullptr;
};
