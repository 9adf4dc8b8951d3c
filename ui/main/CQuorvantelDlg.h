#pragma once

#include <memory>
#include <string>

#include "catalogue/GalleryCatalogue.h"
#include "catalogue/LibraryNode.h"
#include "host/HostSessionOwner.h"
#include "host/LaunchCommand.h"
#include "platform/Dialog.h"
#include "platform/Image.h"
#include "platform/MessageTable.h"
#include "platform/ToolTip.h"
#include "ui/controls/CSkinButton.h"
#include "ui/controls/CatalogueSource.h"
#include "ui/controls/WindowDrag.h"
#include "ui/main/AdPane.h"
#include "ui/main/CategoryPane.h"
#include "ui/main/GalleryPane.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MainPainter.h"
#include "ui/main/SearchPane.h"
#include "ui/main/ToolPanes.h"
#include "ui/main/ViewState.h"

class CSelClassDlg;
class HostBridge;
namespace base {
class Clock;
}
namespace host {
class HostSession;
}
namespace platform {
class WorkerJobs;
}

// The one top-level window of the system: a frameless, topmost, skinned dialog that owns every
// model object and is the only thread that changes them. It routes what arrives (keys, clicks,
// commands, timers, the views' and workers' messages) to its panes and models.
class CQuorvantelDlg : public platform::Dialog, private CatalogueSource {
public:
    // The window's timers.
    enum Timer : unsigned {
        kTimerPackageEnd = 1001,
        kTimerStartCategory = 1002,
        kTimerSearchText = 1003,
        kTimerCatalogueLoaded = 1004,
        kTimerHourlyRefresh = 1005,
        kTimerSearchDownloads = 1006,
        kTimerRightEdge = 1007,
        kTimerFavoritesDownloads = 1008,
        kTimerAddStartCategory = 1009,
        kTimerFavoritesSync = 1010,
        kTimerViewReady = 1011,
        kTimerRedrawAll = 2001,
    };

    CQuorvantelDlg();
    ~CQuorvantelDlg() override;

    // The launch fields; written by start-up before the window runs.
    void SetLaunchFields(const host::LaunchCommand& command);
    const host::LaunchCommand& LaunchFields() const { return m_launch; }

    // The host session: host window, insert mode, user id and token. Null before initialisation.
    host::HostSession* Host();

    // What the window shows, for its owner and tests.
    const ui::ViewState& View() const { return *m_view; }
    const CategoryPane& Categories() const { return m_categories; }
    const GalleryPane& Gallery() const { return m_gallery; }
    const PackagePane& Package() const { return m_package; }
    bool HasCatalogue() const { return m_catalogue.IsLoaded(); }
    const catalogue::LibraryNode* LibraryRoot() const { return m_root.get(); }
    bool IsLoaded() const { return m_loaded; }
    AdPane& Ads() { return m_ads; }

    // Keys before the focused control: Ctrl+Tab hides the window, Ctrl+F5 rebuilds the tree,
    // Tab and Shift+Tab move the focus, Enter runs the search from the search box and activates
    // the selected block or result from its list; Enter and Escape never end the window.
    bool PreTranslateKey(int key, platform::Modifiers modifiers) override;

    VELMORA_MESSAGE_TABLE(CQuorvantelDlg, platform::Dialog);

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    void OnPaint(platform::Canvas& canvas) override;
    void OnTimer(unsigned id) override;
    void OnShowWindow(bool shown) override;
    void OnKeyDown(int key, platform::Modifiers modifiers) override;
    void OnLButtonDown(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnClose() override;

private:
    // Tab and Shift+Tab: the search box (in the search tab), the category list, then the
    // thumbnails or the results, round and round; a hidden control is passed over.
    void MoveFocus(bool forward);
    // What the host's messages do to the window, through the bridge.
    friend class HostBridge;
    void ShowAndRaise(bool topmost);
    void RedrawEdgeLater();
    void SaveRecentlyUsed();
    void SaveAdvertisementState();
    void DeleteSearchCache();
    void LeaveSearchTab();
    void LeaveSearchForHost(host::SearchLeave how);
    void SelectFavoritesRow();
    void SelectRecentlyUsedRow();
    bool IsFavoritesRowShown() const;
    void OpenGalleryFromHost(const std::u16string& name);
    void OpenFavoritesPathFromHost(const std::u16string& path);
    void SearchFromHost(const std::u16string& text);

    // Initialisation.
    void LoadSkin();
    void PlaceCentredOnDesktop();
    void CreateControls();

    // The catalogue: loaded at start from its file, refreshed in the background.
    void StartCatalogue();
    void StartCatalogueRefresh();
    void OnHourlyRefresh();
    const catalogue::GalleryCatalogue& Catalogue() const override { return m_catalogue; }
    void ReloadCatalogue() override;

    // The library tree and the views on it.
    void LoadLibraryTree();
    void OnViewReady();
    void RequestCategorySwitch(int row);
    void PerformCategorySwitch(int row);
    void ShowGalleryRow(int row);
    void Navigate(bool favoritesReloaded = false);
    void AddShownGallery(const std::u16string& name);
    bool RunGallerySelection();
    void EnterSearchTab();
    bool LeaveSearchDebounced();
    void ActivateTile(int index);
    void OpenAdvertisementTile(int index);
    void StartPackageJob(bool firstDownload);
    void OnPackageEnd(bool installed);
    void ReplaceGalleryNode(const std::u16string& gallery);
    void UpdateIndicator(bool hide);
    std::int64_t PackageSize(const std::u16string& gallery) const;
    void ShowNotice(const std::u16string& text);
    void UseSearchResult(size_t row);
    void CloseSearchControls();
    static std::u16string ServiceRoot();
    void RedrawStatusLine();
    ui::MainPaintState PaintState() const;

    // The message table's handlers.
    platform::LResult OnViewEvent(platform::WParam wparam, platform::LParam lparam);
    platform::LResult OnFavoritesEvent(platform::WParam wparam, platform::LParam lparam);
    platform::LResult OnProgress(platform::WParam wparam, platform::LParam lparam);
    platform::LResult OnDrawItem(platform::WParam wparam, platform::LParam lparam);
    platform::LResult OnWorkerDone(platform::WParam wparam, platform::LParam lparam);
    void OnCloseButton();
    void OnManageGalleries();
    void OnSubCategory(unsigned id);
    void OnFavoritesTool(unsigned id);
    void OnPackageCommand(unsigned id);
    void OnMessageButton();
    void OnStatisticsButton();
    void OnSearchCommand(unsigned id);
    void OnSearchBoxFocus();
    void OnSearchBoxChanged();
    void OnSearchBoxEnter();
    void RunSearch();

    host::LaunchCommand m_launch;
    platform::Image m_background; // the skin background, drawn once into its own surface
    ui::MainLayout m_layout;
    std::unique_ptr<ui::ViewState> m_view;
    std::unique_ptr<platform::WorkerJobs> m_workers;
    std::unique_ptr<HostBridge> m_hostBridge;

    // Models.
    catalogue::GalleryCatalogue m_catalogue;
    // The advertisements; before the panes, as the thumbnail list asks it while the list exists.
    AdPane m_ads;
    std::unique_ptr<catalogue::LibraryNode> m_root;
    std::u16string m_pendingPath;       // relative to the data folder, beginning with "/"
    std::filesystem::path m_reopenPath; // a full path to open again after the tree is rebuilt
    bool m_loaded = false;
    bool m_refreshRunning = false;
    int m_startCategoryTries = 0;
    int m_searchTextTries = 0;
    int m_lastFavoritesUser = -1;
    std::u16string m_startGallery;       // the start category that timer 1009 adds
    std::u16string m_pendingSubCategory; // the sub-category the pending switch opens
    std::u16string m_selectedBlockName;
    CSelClassDlg* m_selection = nullptr; // the gallery selection while it runs

    // Panes and the title buttons.
    platform::ToolTip m_tips;
    CSkinButton m_close;
    CSkinButton m_messageButton;
    CSkinButton m_statisticsButton;
    CategoryPane m_categories;
    GalleryPane m_gallery;
    SearchPane m_search;
    FavoritesPane m_favorites;
    PackagePane m_package;
    ui::WindowDrag m_drag{*this};
};
