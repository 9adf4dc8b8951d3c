#pragma once

#include <memory>

#include "host/LaunchCommand.h"
#include "platform/Dialog.h"
#include "platform/Image.h"

class HostBridge;
namespace host {
class HostSession;
}

// The one top-level window of the system: a frameless, topmost, skinned dialog that owns every
// model object and is the only thread that changes them.
class CQuorvantelDlg : public platform::Dialog {
public:
    // What the window shows (0 a gallery, 1 recently used, 2 favorites, 3 the search tab).
    enum ViewState { kViewGallery = 0, kViewRecentlyUsed = 1, kViewFavorites = 2, kViewSearch = 3 };
    // Rows of the category list before the galleries.
    enum CategoryRow { kRowRecentlyUsed = 0, kRowFavorites = 1 };

    CQuorvantelDlg();
    ~CQuorvantelDlg() override;

    // The launch fields; written by start-up before the window runs.
    void SetLaunchFields(const host::LaunchCommand& command);
    const host::LaunchCommand& LaunchFields() const { return m_launch; }

    // The host session: host window, insert mode, user id and token. Null before initialisation.
    host::HostSession* Host();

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
    // What the host's messages do to the window, through the bridge.
    friend class HostBridge;
    void ShowAndRaise(bool topmost);
    void RedrawEdgeLater();
    void SaveRecentlyUsed();
    void SaveAdvertisementState();
    void DeleteSearchCache();
    void LeaveSearchTab();
    void SelectFavoritesRow();
    void SelectRecentlyUsedRow();
    bool IsFavoritesRowShown() const { return m_selectedRow == kRowFavorites; }

    void LoadSkin();
    void PlaceCentredOnDesktop();

    host::LaunchCommand m_launch;
    platform::Image m_background; // the skin background, drawn once into its own surface
    int m_viewState = kViewRecentlyUsed;
    int m_selectedRow = -1;
    std::unique_ptr<HostBridge> m_hostBridge;
};
