#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/Diagnostics.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "host/HostConcerns.h"
#include "host/HostSession.h"
#include "host/LaunchCommand.h"
#include "platform/Dialog.h"
#include "platform/MessageTable.h"
#include "platform/ToolTip.h"
#include "ui/controls/ServiceWait.h"
#include "ui/controls/ViewMessages.h"
#include "ui/controls/WindowDrag.h"
#include "ui/main/AdPane.h"
#include "ui/main/BlockInsertion.h"
#include "ui/main/CatalogueKeeper.h"
#include "ui/main/CategoryPane.h"
#include "ui/main/FavoritesPane.h"
#include "ui/main/GalleryPane.h"
#include "ui/main/HostBridge.h"
#include "ui/main/HostWait.h"
#include "ui/main/LaunchRequests.h"
#include "ui/main/LibraryNavigator.h"
#include "ui/main/MainIds.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MainPainter.h"
#include "ui/main/PackagePane.h"
#include "ui/main/PaneContext.h"
#include "ui/main/SearchPane.h"
#include "ui/main/TitleButtons.h"
#include "ui/main/ViewState.h"

namespace platform {
class WorkerJobs;
}

// The one top-level window of the system: a frameless, topmost, skinned dialog that owns every
// model object and pane and is the only thread that changes them. Its message table hands each
// message to the pane that owns it; the window itself keeps the library tree, the row and tab
// switch, its visibility for the host, and painting the frame.
class CQuorvantelDlg : public platform::Dialog,
                       public host::WindowVisibility,
                       public host::HostNavigation,
                       public host::SessionPersistence,
                       private PackageSurroundings,
                       private SearchSurroundings,
                       private RowSwitch,
                       private FavoritesSurroundings {
public:
    // services gives the window its clock, timers and random numbers (fake ones in tests).
    explicit CQuorvantelDlg(ui::MainServices services = ui::MachineServices());
    ~CQuorvantelDlg() override;

    // The launch fields; written by start-up before the window runs.
    void SetLaunchFields(const host::LaunchCommand& command) { m_launch = command; }

    // The host session: host window, insert mode, user id and token. Null before initialisation.
    host::HostSession* Host() const { return m_host.Session(); }

    // What the window shows, for its owner and tests.
    const ui::ViewState& View() const { return *m_view; }
    const CategoryPane& Categories() const { return m_categories; }
    const GalleryPane& Gallery() const { return m_gallery; }
    const PackagePane& Package() const { return m_package; }
    bool HasCatalogue() const { return m_catalogue.IsLoaded(); }
    const catalogue::LibraryNode* LibraryRoot() const { return m_library.Root(); }
    bool IsLoaded() const { return m_library.Loaded(); }
    // True until the launch's start category was handed to navigation or dropped.
    bool StartCategoryPending() const { return m_launchRequests.StartCategoryPending(); }
    AdPane& Ads() { return m_ads; }
    // The favorites pane, whose menus and file choice tests answer.
    FavoritesPane& Favorites() { return m_favorites; }

    // Keys before the focused control: Ctrl+Tab hides the window, Ctrl+F5 rebuilds the tree,
    // Tab and Shift+Tab move the focus, Enter runs the search from the search box and activates
    // the selected block or result from its list; Enter and Escape never end the window.
    bool PreTranslateKey(int key, platform::Modifiers modifiers) override;
    // A list under the pointer takes the focus, so the wheel scrolls it.
    void PreTranslateMouseMove(platform::Point screen) override;

    // What the host session asks of the window.
    void ShowAndRaise(host::Topmost topmost) override;
    void HideWindow() override { platform::Dialog::Hide(); }
    void RedrawEdgeLater() override;
    void Quit() override { EndDialog(platform::kIdCancel); }
    void LeaveSearchTab(host::SearchLeave how) override;
    void SelectFavoritesRow() override { RequestCategorySwitch(ui::kRowFavorites); }
    void SelectRecentlyUsedRow() override { RequestCategorySwitch(ui::kRowRecentlyUsed); }
    bool IsFavoritesRowShown() const override {
        return m_view && m_view->SelectedRow() == ui::kRowFavorites;
    }
    void OpenFavoritesFromHost(const std::u16string&) override { m_favorites.OpenFromHost(); }
    void ForgetFavorites() override { m_search.Model().SetFavoritesMirror({}); }
    void OpenFavoritesPathFromHost(const std::u16string& path) override {
        m_library.NavigateTo(path);
    }
    void OpenGalleryFromHost(const std::u16string& name) override {
        m_library.AddShownGallery(name);
    }
    void SearchFromHost(const std::u16string& text) override;
    void SaveRecentlyUsed() override;
    void SaveAdvertisementState() override;
    void DeleteSearchCache() override { m_search.DeleteCache(); }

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
    // Initialisation.
    void CreateContext();
    void PlaceCentredOnDesktop();
    void CreateControls();
    void StartFeeds();
    void OpenLibrary();
    void StartLaunchRequests();

    // The row and tab switch.
    void OnViewReady(platform::LParam);
    // The catalogue was read again: the badges follow, and an open gallery selection shows it.
    void OnCatalogueReloaded() {
        platform::PostMessage(Handle(), ui::kMsgViewEvent, ui::ids::kEventBadges, 0);
        m_categories.OnCatalogueChanged();
    }
    void OnResync(platform::LParam) { m_library.Resync(IsVisible()); }
    void OnBadges(platform::LParam) { m_library.UpdateBadges(); }
    void OnNavigate(platform::LParam) { m_library.Navigate(); }
    void OnCategoryRow(platform::LParam row) { RequestCategorySwitch(static_cast<int>(row)); }
    void RequestCategorySwitch(int row);
    void PerformCategorySwitch(int row);
    void ShowRow(int row, const std::u16string& subCategory);
    void ShowGalleryRow(int row, const std::u16string& subCategory);
    void EnterSearchTab();
    void CloseSearchControls();
    void LeaveSearchNow();
    bool LeaveSearchDebounced();
    void MoveFocus(bool forward);

    // The thumbnail selection and the panes' notices.
    void OnSelect(platform::LParam index) {
        m_gallery.OnSelect(static_cast<int>(index), IsFavoritesRowShown());
    }
    void OnEnableDelete(platform::LParam enable) { m_favorites.EnableDelete(enable >= 0); }
    void OnUpdateIndicator(platform::LParam hide) { m_package.UpdateIndicator(hide == 1); }

    // What the panes and the navigation ask of the window.
    std::optional<std::u16string> SelectedRowText() const override;
    bool ShowsGalleryWithoutContent() const override;
    bool SearchTabShown() const override { return m_view->IsSearchTab(); }
    void GalleryInstalled(const std::u16string& gallery) override {
        m_library.GalleryInstalled(gallery);
    }
    const catalogue::LibraryNode* Library() const override { return m_library.Root(); }
    bool CatalogueLoaded() override;
    void BackToRecentlyUsed() override;
    void UseBlock(const std::filesystem::path& path) override { m_blocks.Use(path); }
    void SwitchToRow(int row) override { RequestCategorySwitch(row); }
    void LeaveSearchForNavigation() override;
    void ShowRowAgain() override { PerformCategorySwitch(m_view->SelectedRow()); }
    int UserId() const override { return Host() ? Host()->UserId() : -1; }
    int ReloadFavorites() override { return m_favorites.Row().Load(false); }
    host::HostSession* Session() const override { return Host(); }
    catalogue::LibraryNode* FavoritesNode() override { return m_library.Favorites(); }
    void SetFavoritesNode(std::unique_ptr<catalogue::LibraryNode> node) override {
        m_library.SetFavorites(std::move(node));
    }
    void ReturnToPreviousRow() override;
    bool FavoritesRowShown() const override { return IsFavoritesRowShown(); }
    void SwitchToFavoritesRow() override { RequestCategorySwitch(ui::kRowFavorites); }
    void FavoritesLoaded(const std::filesystem::path& root) override {
        m_search.Model().SetFavoritesMirror(root);
    }
    int SelectedRow() const override { return m_view->SelectedRow(); }
    bool SearchShown() const override { return m_view->IsSearchTab(); }
    void OpenFavoritesFolder(const std::u16string& name) override {
        m_library.NavigateTo(u"/我的收藏/" + name);
    }
    void BlockCollected(const std::filesystem::path& path) override {
        m_search.Model().AddCollected(path);
    }
    // "收藏" of a search result row that may be collected.
    void OnCollectResult(platform::LParam row) {
        if (const auto hit = m_search.CollectableResult(static_cast<size_t>(row)))
            m_favorites.CollectSearchResult(hit->localPath,
                                            base::Utf8ToUtf16(hit->localPath.stem().string()));
    }
    // The folder buttons of the favorites row are the sub-category buttons of a gallery row.
    void OnFolderButton(unsigned id) {
        IsFavoritesRowShown() ? m_favorites.OnFolderButton(id) : m_gallery.OnSubCategoryCommand(id);
    }

    // Message handlers that the table hands on in one line.
    platform::LResult OnProgress(platform::WParam wparam, platform::LParam lparam);
    platform::LResult OnDrawItem(platform::WParam wparam, platform::LParam lparam);
    platform::LResult OnWorkerDone(platform::WParam wparam, platform::LParam lparam);
    ui::MainPaintState PaintState() const;

    ui::MainServices m_services;
    host::LaunchCommand m_launch;
    ui::MainLayout m_layout;
    std::unique_ptr<platform::WorkerJobs> m_workers;
    std::unique_ptr<ServiceWait> m_serviceWait;
    std::unique_ptr<ui::PaneContext> m_context; // before the panes, which use it while they go
    std::unique_ptr<ui::ViewState> m_view;
    HostWait m_hostWait{*this};
    HostBridge m_host;
    LaunchRequests m_launchRequests;

    // Models.
    CatalogueKeeper m_catalogue;
    // The advertisements; before the panes, as the thumbnail list asks it while the list exists.
    AdPane m_ads;
    LibraryNavigator m_library;
    int m_rowShown = -1;  // the row the last switch showed
    int m_rowBefore = -1; // and the one before it
    BlockInsertion m_blocks;

    // Panes and the title buttons.
    platform::ToolTip m_tips;
    TitleButtons m_title;
    CategoryPane m_categories;
    GalleryPane m_gallery;
    SearchPane m_search;
    FavoritesPane m_favorites;
    PackagePane m_package;
    ui::WindowDrag m_drag{*this};
};
