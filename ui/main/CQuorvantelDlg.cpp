#include "ui/main/CQuorvantelDlg.h"

#include <chrono>
#include <system_error>

#include "base/Clock.h"
#include "base/DataFolders.h"
#include "base/Diagnostics.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "base/SettingsKeys.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryTree.h"
#include "catalogue/PackageJob.h"
#include "catalogue/RecentlyUsed.h"
#include "catalogue/SearchJobs.h"
#include "catalogue/ShownGalleries.h"
#include "host/HostSession.h"
#include "net/ProgressSink.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/WorkerJobs.h"
#include "platform/x11/CreateHostLink.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/FocusOrder.h"
#include "ui/main/MainIds.h"
#include "ui/main/Navigation.h"

namespace {

namespace ids = ui::ids;

constexpr char16_t kTitle[] = u"Velmora-企业版";
constexpr unsigned kRightEdgeDelayMs = 400;
constexpr unsigned kRecentlyUsedEdgeMs = 1000;
constexpr int kRightEdgeUnits = 35;
constexpr unsigned kRedrawAllMs = 1200;
constexpr int kKeyF5 = 0x74;

std::u16string ServiceRoot() {
    return base::AppSettings().GetString(base::settings::kServiceRoot,
                                         base::Utf8ToUtf16(base::settings::kServiceRootDefault));
}

} // namespace

CQuorvantelDlg::CQuorvantelDlg(ui::MainServices services)
    : platform::Dialog(platform::WindowStyle::Popup | platform::WindowStyle::Topmost |
                       platform::WindowStyle::AppWindow),
      m_services(std::move(services)) {
    UseTimers(m_services.timers);
}

CQuorvantelDlg::~CQuorvantelDlg() {
    Destroy();
}

const platform::MessageTable<CQuorvantelDlg>& CQuorvantelDlg::Messages() {
    using T = CQuorvantelDlg;
    using platform::EditBox;
    constexpr std::uint32_t kView = ui::kMsgViewEvent;
    static const auto table =
        platform::MessageTable<T>()
            .OnEvent(kView, ids::kEventViewReady, &T::OnViewReady)
            .OnEvent(kView, ui::kViewSelect, &T::OnSelect)
            .OnEvent(kView, ui::kViewActivate, &T::m_blocks, &BlockInsertion::ActivateTile)
            .OnEvent(kView, ids::kEventEnableDelete, &T::OnEnableDelete)
            .OnEvent(kView, ids::kEventResync, &T::OnResync)
            .OnEvent(kView, ids::kEventUpdateIndicator, &T::OnUpdateIndicator)
            .OnEvent(kView, ids::kEventNavigate, &T::OnNavigate)
            .OnEvent(kView, ids::kEventBadges, &T::OnBadges)
            .OnEvent(kView, ui::kViewCategorySwitch, &T::OnCategoryRow)
            .OnEvent(kView, ui::kViewOpenAdvertisement, &T::m_blocks,
                     &BlockInsertion::OpenAdvertisement)
            .OnEvent(kView, ui::kViewRenameFolder, &T::m_favorites, &FavoritesPane::OnRenameFolder)
            .OnEvent(kView, ui::kViewRenameBlock, &T::m_favorites, &FavoritesPane::OnRenameBlock)
            .OnEvent(kView, ui::kViewResultCollect, &T::OnCollectResult)
            .On(kView, &T::m_search, &SearchPane::OnViewEvent)
            .On(ui::kMsgFavoritesEvent, &T::m_favorites, &FavoritesPane::OnFavoritesEvent)
            .On(net::ProgressMessage, &T::OnProgress)
            .On(platform::kMsgDrawItem, &T::OnDrawItem)
            .On(platform::kMsgWorkerDone, &T::OnWorkerDone)
            .OnCommand(ids::kClose, &T::m_title, &TitleButtons::OnClose)
            .OnCommand(ids::kManageGalleries, &T::m_categories, &CategoryPane::OnManage)
            .OnCommandRange(ids::kFirstSubCategory, ids::kLastSubCategory, &T::OnFolderButton)
            .OnCommandRange(ids::kAddBlock, ids::kLastFavoritesTool, &T::m_favorites,
                            &FavoritesPane::OnCommand)
            .OnCommandRange(ids::kAddInEmptyFolder, ids::kAddInEmptyFolder, &T::m_favorites,
                            &FavoritesPane::OnCommand)
            .OnCommandRange(ids::kDownloadGallery, ids::kUpdateGallery, &T::m_package,
                            &PackagePane::OnCommand)
            .OnCommand(ids::kMessage, &T::m_title, &TitleButtons::OnMessage)
            .OnCommand(ids::kStatistics, &T::m_title, &TitleButtons::OnStatistics)
            .OnCommandRange(ids::kReplaceCloud, ids::kRetryFavorites, &T::m_favorites,
                            &FavoritesPane::OnCommand)
            .OnCommandRange(ids::kClearSearch, ids::kSearchAgain, &T::m_search,
                            &SearchPane::OnCommand)
            .OnControl(ids::kSearchBox, EditBox::kNotifySetFocus, &T::m_search,
                       &SearchPane::OnBoxFocus)
            .OnControl(ids::kSearchBox, EditBox::kNotifyKillFocus, &T::m_search,
                       &SearchPane::OnBoxFocus)
            .OnControl(ids::kSearchBox, EditBox::kNotifyChange, &T::m_search,
                       &SearchPane::OnTextChanged)
            .OnControl(ids::kSearchBox, EditBox::kNotifyEnter, &T::m_search,
                       &SearchPane::OnBoxEnter);
    return table;
}

// ---- Initialisation -------------------------------------------------------------------------

bool CQuorvantelDlg::OnInitDialog() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    ui::ComputeScale(screen.cx, screen.cy);
    m_layout = ui::ComputeMainLayout(base::ScaleFactor());
    CreateContext();
    StartFeeds();
    PlaceCentredOnDesktop();
    SetWindowText(kTitle);
    m_tips.Activate(true);
    CreateControls();
    m_host.Start(x11::CreateHostLink(), {*this, *this, *this, m_hostWait}, Handle(), m_launch,
                 m_services.timers);
    m_host.HoldWhile([this] { return m_serviceWait->Waiting(); });
    base::DebugOutput("main window ready, handle " + std::to_string(Handle()) + ", scale " +
                      std::to_string(base::ScaleFactor()) + ", data folder " +
                      m_context->dataFolder.string());
    OpenLibrary();
    StartLaunchRequests();
    return true;
}

// The catalogue, read at once and refreshed on a worker, and the advertisement feed.
void CQuorvantelDlg::StartFeeds() {
    m_catalogue.Start(
        *m_context, [this] { OnCatalogueReloaded(); });
    m_ads.Start(m_context->workers, m_context->serviceRoot, m_context->dataFolder,
                [this] { m_gallery.Thumbnails().Invalidate(); });
}

// A first start without shown galleries and without a start category begins in the gallery
// selection; then interrupted packages are put right and the tree is loaded.
void CQuorvantelDlg::OpenLibrary() {
    std::error_code error;
    if (!std::filesystem::exists(m_context->dataFolder / catalogue::kShowFileName, error) &&
        m_launch.startCategory.empty())
        m_categories.RunGallerySelection();
    catalogue::RecoverInterruptedPackages(m_context->dataFolder);
    catalogue::EnsureRecentlyUsedFile(m_context->dataFolder);
    m_library.LoadTree();
}

void CQuorvantelDlg::CreateContext() {
    m_workers = std::make_unique<platform::WorkerJobs>(*this);
    m_serviceWait = std::make_unique<ServiceWait>(*this, *m_workers);
    m_serviceWait->SetEnded([this] { m_host.ReplayHeld(); });
    m_context = std::make_unique<ui::PaneContext>(
        ui::PaneContext{*this, base::DataFolder(), base::AppSettings(), ServiceRoot(), *m_workers,
                        m_services.clock, m_services.timers, m_services.random, *m_serviceWait});
    m_view = std::make_unique<ui::ViewState>(m_services.clock, m_services.timers);
    m_view->SetSwitchHandler([this](int row) { PerformCategorySwitch(row); });
}

void CQuorvantelDlg::StartLaunchRequests() {
    m_launchRequests.Start(
        *m_context, m_launch,
        {[this] { return m_library.Loaded(); },
         [this](const std::u16string& path) { m_library.NavigateTo(path); },
         [this](const std::u16string& text) { SearchFromHost(text); },
         [this](const std::u16string& name) { m_library.AddShownGallery(name); }});
}

void CQuorvantelDlg::OnDestroy() {
    // Workers may still be running: wait for them here, while the models they report to exist.
    m_workers.reset();
    m_view.reset();
}

void CQuorvantelDlg::PlaceCentredOnDesktop() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    int left = (screen.cx - m_layout.clientWidth) / 2;
    int top = (screen.cy - m_layout.clientHeight) / 2;
    MoveWindow({left, top, left + m_layout.clientWidth, top + m_layout.clientHeight});
    SetTopmost(true);
}

void CQuorvantelDlg::CreateControls() {
    m_title.Create(*this, m_layout, m_tips, *this, *this, [this] { return Host(); });
    m_categories.Create(*m_context, m_layout, m_catalogue);
    m_gallery.Create(*this, m_layout, m_tips);
    m_ads.Attach(m_gallery);
    m_search.Create(*m_context, m_layout, *m_view, *this);
    m_favorites.Create(*m_context, m_layout, m_gallery, *this);
    m_package.Create(*m_context, m_layout, m_catalogue.Catalogue(), *this);
    m_library.Attach(*m_context, m_categories, m_gallery, *this);
    m_blocks.Attach(*this, *m_view, m_library, m_gallery, m_ads, [this] { return Host(); });
}

// ---- The library tree and the row and tab switch --------------------------------------------

void CQuorvantelDlg::OnViewReady(platform::LParam) {
    m_categories.ShowManageButton(!m_view->IsSearchTab());
    m_library.OnViewReady();
}

void CQuorvantelDlg::RequestCategorySwitch(int row) {
    if (row < 0 || row >= m_categories.RowCount())
        return;
    m_categories.Select(row);
    m_view->RequestCategorySwitch(row);
}

void CQuorvantelDlg::PerformCategorySwitch(int row) {
    if (!m_library.Root())
        return;
    // A switch asked for while a service call is waited for comes after it.
    if (m_serviceWait->Waiting())
        return RequestCategorySwitch(row);
    m_rowBefore = std::exchange(m_rowShown, row);
    // A switch always shows a category, also one asked for while the search tab was open.
    CloseSearchControls();
    m_favorites.ResetStatus();
    m_favorites.ShowTools(row == ui::kRowFavorites);
    m_package.ShowDownloadOffer(false);
    m_gallery.ClearSelection();
    // Before the row shows: the favorites row selects a block of its own.
    platform::PostMessage(Handle(), ui::kMsgViewEvent, ui::kViewSelect, -1);
    ShowRow(row, m_library.TakePendingSubCategory());
    platform::PostMessage(Handle(), ui::kMsgViewEvent, ids::kEventUpdateIndicator,
                          row <= ui::kRowFavorites ? 1 : 0);
    Invalidate();
}

void CQuorvantelDlg::ShowRow(int row, const std::u16string& subCategory) {
    if (row == ui::kRowRecentlyUsed) {
        m_gallery.ShowRecentlyUsed(*m_library.Root());
        SetTimer(ids::kTimerRightEdge, kRecentlyUsedEdgeMs);
    } else if (row == ui::kRowFavorites) {
        m_gallery.HideAll();
        m_favorites.ShowRow(subCategory);
        SetTimer(ids::kTimerRedrawAll, kRedrawAllMs);
    } else {
        ShowGalleryRow(row, subCategory);
    }
}

void CQuorvantelDlg::ShowGalleryRow(int row, const std::u16string& subCategory) {
    const catalogue::LibraryNode* gallery =
        catalogue::FindGallery(*m_library.Root(), m_categories.RowText(row));
    if (!gallery) {
        m_gallery.HideAll();
        m_package.ShowDownloadOffer(true);
        return;
    }
    m_gallery.ShowGallery(*gallery, ui::SubCategoryIndex(*gallery, subCategory),
                          m_favorites.ToolsShown());
    m_package.ShowDownloadOffer(m_gallery.SubCategoryCount() == 0);
}

void CQuorvantelDlg::EnterSearchTab() {
    m_view->EnterSearchTab();
    m_gallery.HideAll();
    m_favorites.ShowTools(false);
    m_package.ShowDownloadOffer(false);
    m_package.ShowUpdateButton(false); // offered again by the view that leaving shows
    m_categories.List().Hide();
    m_categories.ShowManageButton(false);
    m_search.ShowTab(true);
    Invalidate();
}

void CQuorvantelDlg::CloseSearchControls() {
    if (!m_search.TabShown())
        return;
    m_search.Model().Leave();
    m_search.ShowTab(false);
    m_categories.List().Show();
    m_categories.ShowManageButton(true);
}

void CQuorvantelDlg::LeaveSearchNow() {
    if (!m_view->IsSearchTab())
        return;
    m_view->LeaveSearchTab();
    CloseSearchControls();
    PerformCategorySwitch(m_view->SelectedRow() < 0 ? ui::kRowRecentlyUsed : m_view->SelectedRow());
}

bool CQuorvantelDlg::LeaveSearchDebounced() {
    if (!m_view->Debounce().Pass())
        return false;
    LeaveSearchNow();
    return true;
}

void CQuorvantelDlg::LeaveSearchTab(host::SearchLeave how) {
    if (!m_view->IsSearchTab())
        return;
    if (how != host::SearchLeave::Debounced)
        m_library.ClearReopenPath();
    // Leaving is done when this returns, so what the host asks next finds the tab closed without
    // waiting for it to settle.
    if (how == host::SearchLeave::ClearReopenPath)
        LeaveSearchNow();
    else
        LeaveSearchDebounced();
}

void CQuorvantelDlg::LeaveSearchForNavigation() {
    if (m_view->IsSearchTab())
        LeaveSearchDebounced();
}

void CQuorvantelDlg::BackToRecentlyUsed() {
    LeaveSearchNow();
    SelectRecentlyUsedRow();
}

void CQuorvantelDlg::SearchFromHost(const std::u16string& text) {
    if (!m_view->IsSearchTab())
        EnterSearchTab();
    m_search.SearchText(text);
}

// The favorites could not be loaded: the row shown before the switch comes back.
void CQuorvantelDlg::ReturnToPreviousRow() {
    const bool other = m_rowBefore >= 0 && m_rowBefore != ui::kRowFavorites;
    RequestCategorySwitch(other ? m_rowBefore : ui::kRowRecentlyUsed);
}

// ---- What the panes ask of the window -------------------------------------------------------

std::optional<std::u16string> CQuorvantelDlg::SelectedRowText() const {
    const int row = m_view->SelectedRow();
    if (!m_library.Root() || row < 0 || row >= m_categories.RowCount())
        return std::nullopt;
    return m_categories.RowText(row);
}

bool CQuorvantelDlg::ShowsGalleryWithoutContent() const {
    return m_view->SelectedRow() >= ui::kFirstGalleryRow && m_gallery.SubCategoryCount() == 0;
}

bool CQuorvantelDlg::CatalogueLoaded() {
    m_catalogue.LoadIfMissing();
    return m_catalogue.IsLoaded();
}

// ---- Commands, keys and mouse ---------------------------------------------------------------

bool CQuorvantelDlg::PreTranslateKey(int key, platform::Modifiers modifiers) {
    const bool control = platform::HasModifier(modifiers, platform::Modifiers::Control);
    if (key == platform::kKeyTab && control) {
        platform::Dialog::Hide(); // the host shows it again; the process keeps running
    } else if (key == kKeyF5 && control) {
        if (m_view->IsSearchTab() && m_view->Debounce().Pass())
            BackToRecentlyUsed();
        m_library.LoadTree();
    } else if (key == platform::kKeyTab) {
        MoveFocus(!platform::HasModifier(modifiers, platform::Modifiers::Shift));
    } else if (key == platform::kKeyReturn) {
        if (m_search.BoxHasFocus())
            m_search.OnBoxEnter();
        else if (m_gallery.Thumbnails().HasFocus())
            m_gallery.Thumbnails().ActivateSelected();
        else if (m_search.Results().HasFocus())
            m_search.Results().ActivateSelected();
    } else if (key != platform::kKeyEscape) {
        return false; // the focused control's own key
    }
    return true;
}

// Tab and Shift+Tab: the search box (in the search tab), the category list, then the thumbnails
// or the results, round and round.
void CQuorvantelDlg::MoveFocus(bool forward) {
    const bool search = m_view->IsSearchTab();
    ui::MoveFocusAmong(
        {search ? &m_search.Box() : nullptr, &m_categories.List(),
         search ? static_cast<platform::Window*>(&m_search.Results()) : &m_gallery.Thumbnails()},
        forward);
}

void CQuorvantelDlg::PreTranslateMouseMove(platform::Point screen) {
    ui::FocusListUnderPointer({&m_categories.List(), &m_gallery.Thumbnails()}, screen);
}

void CQuorvantelDlg::OnShowWindow(bool shown) {
    base::DebugOutput(shown ? "main window shown" : "main window hidden");
}

void CQuorvantelDlg::OnKeyDown(int key, platform::Modifiers modifiers) {
    // Keys the search box passes on (Escape, Tab) and keys pressed on the window itself.
    PreTranslateKey(key, modifiers);
}

void CQuorvantelDlg::OnLButtonDown(platform::Point point) {
    switch (ui::HitTestMain(m_layout, point.x, point.y, m_view->IsSearchTab(),
                            m_package.DownloadOfferShown())) {
    case ui::MainHit::DragWindow:
        return m_drag.Begin(point);
    case ui::MainHit::OpenSearchTab:
        return EnterSearchTab();
    case ui::MainHit::DownloadGallery:
        return m_package.OnCommand(ids::kDownloadGallery);
    case ui::MainHit::None:
        return;
    }
}

void CQuorvantelDlg::OnLButtonUp(platform::Point) {
    m_drag.End();
}

void CQuorvantelDlg::OnMouseMove(platform::Point point) {
    m_drag.Move(point);
}

void CQuorvantelDlg::OnClose() {
    if (host::HostSession* session = Host())
        session->SetInsertMode(u"");
    SaveRecentlyUsed();
    EndDialog(platform::kIdCancel);
}

// ---- What the host asks for -----------------------------------------------------------------

void CQuorvantelDlg::ShowAndRaise(host::Topmost topmost) {
    SetTopmost(topmost == host::Topmost::Yes);
    Show();
    BringToTop();
}

void CQuorvantelDlg::RedrawEdgeLater() {
    SetTimer(ids::kTimerRightEdge, kRightEdgeDelayMs);
}

void CQuorvantelDlg::SaveRecentlyUsed() {
    if (!m_library.SaveRecentlyUsed())
        base::DebugOutput("recently used list not saved");
}

void CQuorvantelDlg::SaveAdvertisementState() {
    if (!m_ads.Save())
        base::DebugOutput("advertisements not saved");
}

// ---- Painting, timers and the messages handed on ---------------------------------------------

ui::MainPaintState CQuorvantelDlg::PaintState() const {
    ui::MainPaintState state;
    state.searchTab = m_view && m_view->IsSearchTab();
    state.selectedRow = m_view ? m_view->SelectedRow() : -1;
    state.searchRan = m_view && m_view->SearchRanInTab();
    m_gallery.FillPaintState(state);
    m_search.FillPaintState(state);
    m_package.FillPaintState(state);
    m_favorites.FillPaintState(state);
    state.selectedRowValid = state.selectedRow >= 0 && state.selectedRow < m_categories.RowCount();
    state.selectedRowText = m_categories.RowText(state.selectedRow);
    return state;
}

void CQuorvantelDlg::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    ui::PaintMain(canvas, {client.Width(), client.Height()}, PaintState());
}

// Every timer of the window is one-shot; the panes keep their own timers.
void CQuorvantelDlg::OnTimer(unsigned id) {
    KillTimer(id);
    if (id == ids::kTimerRightEdge) {
        platform::Rect client = ClientRect();
        Invalidate({client.right - base::Px(kRightEdgeUnits), 0, client.right, client.bottom});
    } else if (id == ids::kTimerRedrawAll) {
        Invalidate();
    }
}

platform::LResult CQuorvantelDlg::OnProgress(platform::WParam wparam, platform::LParam lparam) {
    if (!m_package.OnProgress(wparam, lparam))
        m_search.OnProgress(wparam, lparam);
    return 0;
}

platform::LResult CQuorvantelDlg::OnDrawItem(platform::WParam wparam, platform::LParam lparam) {
    const auto* item = reinterpret_cast<const platform::DrawItemInfo*>(lparam);
    if (wparam == ids::kCategoryList && item)
        m_categories.DrawRow(*item);
    else if (wparam == ids::kResultList && item)
        m_search.DrawRow(*item);
    return 1;
}

platform::LResult CQuorvantelDlg::OnWorkerDone(platform::WParam, platform::LParam lparam) {
    if (m_workers)
        m_workers->Finish(lparam);
    return 0;
}
