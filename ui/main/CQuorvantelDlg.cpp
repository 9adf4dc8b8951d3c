#include "ui/main/CQuorvantelDlg.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/DataFolders.h"
#include "base/Diagnostics.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "base/SettingsKeys.h"
#include "base/TextConvert.h"
#include "base/TextNumbers.h"
#include "catalogue/InstalledVersions.h"
#include "catalogue/LibraryTree.h"
#include "catalogue/PackageJob.h"
#include "catalogue/RecentlyUsed.h"
#include "catalogue/SearchJobs.h"
#include "catalogue/ShownGalleries.h"
#include "host/HostSession.h"
#include "net/ProgressSink.h"
#include "net/WebClient.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Timers.h"
#include "platform/WorkerJobs.h"
#include "platform/x11/CreateHostLink.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/CSelClassDlg.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/HostBridge.h"
#include "ui/main/LayoutRect.h"
#include "ui/main/Navigation.h"
#include "ui/main/WindowProgressSink.h"
#include "ui/skin/SkinFiles.h"

namespace {

constexpr char16_t kTitle[] = u"Velmora-企业版";
constexpr std::uint32_t kMsgProgress = net::ProgressMessage;
constexpr unsigned kRightEdgeDelayMs = 400;
constexpr int kRightEdgeUnits = 35;
constexpr unsigned kFirstTryMs = 350;
constexpr unsigned kRetryMs = 300;
constexpr int kStartCategoryTries = 5;
constexpr int kSearchTextTries = 4;
constexpr unsigned kHourMs = 3'600'000;
constexpr unsigned kCatalogueLoadedMs = 100;
constexpr unsigned kViewReadyMs = 150;
constexpr unsigned kRedrawAllMs = 1200;
constexpr int kKeyF5 = 0x74;
constexpr unsigned kPackageEndMs = 3000;
// Progress reports of the package job (message 2924).
enum : platform::WParam {
    kProgressDownload = 0,
    kProgressEnd = 1,
    kProgressStart = 4,
    kProgressIdle = 5,
};
// The host's code for the statistics page.
constexpr std::uint32_t kHostStatistics = 16;

// View events of the main window beyond those the controls send.
enum : platform::WParam {
    kEventViewReady = 0,
    kEventEnableDelete = 5,
    kEventResync = 6,
    kEventUpdateIndicator = 7,
    kEventNavigate = 8,
    kEventBadges = 19,
};

const base::Clock& SystemClock() {
    static const base::SteadyClock clock;
    return clock;
}

int LocalHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

} // namespace

CQuorvantelDlg::CQuorvantelDlg()
    : platform::Dialog(platform::WindowStyle::Popup | platform::WindowStyle::Topmost |
                       platform::WindowStyle::AppWindow) {}

CQuorvantelDlg::~CQuorvantelDlg() {
    Destroy();
}

const platform::MessageTable<CQuorvantelDlg>& CQuorvantelDlg::Messages() {
    using T = CQuorvantelDlg;
    static const auto table =
        platform::MessageTable<T>()
            .On(ui::kMsgViewEvent, &T::OnViewEvent)
            .On(ui::kMsgFavoritesEvent, &T::OnFavoritesEvent)
            .On(kMsgProgress, &T::OnProgress)
            .On(platform::kMsgDrawItem, &T::OnDrawItem)
            .On(platform::kMsgWorkerDone, &T::OnWorkerDone)
            .OnCommand(1000, &T::OnCloseButton)
            .OnCommand(CategoryPane::kManageId, &T::OnManageGalleries)
            .OnCommandRange(2080, 2099, &T::OnSubCategory)
            .OnCommandRange(2100, 2110, &T::OnFavoritesTool)
            .OnCommandRange(2150, 2152, &T::OnPackageCommand)
            .OnCommand(2153, &T::OnMessageButton)
            .OnCommand(2154, &T::OnStatisticsButton)
            .OnCommandRange(2155, 2157, &T::OnFavoritesTool)
            .OnCommandRange(2200, 2205, &T::OnSearchCommand)
            .OnControl(SearchPane::kBoxId, platform::EditBox::kNotifySetFocus, &T::OnSearchBoxFocus)
            .OnControl(SearchPane::kBoxId, platform::EditBox::kNotifyKillFocus,
                       &T::OnSearchBoxFocus)
            .OnControl(SearchPane::kBoxId, platform::EditBox::kNotifyChange, &T::OnSearchBoxChanged)
            .OnControl(SearchPane::kBoxId, platform::EditBox::kNotifyEnter, &T::OnSearchBoxEnter);
    return table;
}

host::HostSession* CQuorvantelDlg::Host() {
    return m_hostBridge ? m_hostBridge->Session() : nullptr;
}

void CQuorvantelDlg::SetLaunchFields(const host::LaunchCommand& command) {
    m_launch = command;
}

// ---- Initialisation -------------------------------------------------------------------------

bool CQuorvantelDlg::OnInitDialog() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    ui::ComputeScale(screen.cx, screen.cy);
    m_layout = ui::ComputeMainLayout(base::ScaleFactor());
    LoadSkin();
    m_view = std::make_unique<ui::ViewState>(SystemClock(), platform::Timers());
    m_view->SetSwitchHandler([this](int row) { PerformCategorySwitch(row); });
    m_workers = std::make_unique<platform::WorkerJobs>(*this);
    StartCatalogue();
    m_ads.Start(*m_workers, ServiceRoot(), base::DataFolder(),
                [this] { m_gallery.Thumbnails().Invalidate(); });
    PlaceCentredOnDesktop();
    SetWindowText(kTitle);
    m_tips.Activate(true);
    CreateControls();
    m_hostBridge = std::make_unique<HostBridge>(*this);
    m_hostBridge->Start(x11::CreateHostLink(), platform::Timers());
    base::DebugOutput("main window ready, handle " + std::to_string(Handle()) + ", scale " +
                      std::to_string(base::ScaleFactor()) + ", data folder " +
                      base::DataFolder().string());

    std::error_code error;
    if (!std::filesystem::exists(base::DataFolder() / catalogue::kShowFileName, error) &&
        m_launch.startCategory.empty())
        RunGallerySelection();
    catalogue::RecoverInterruptedPackages(base::DataFolder());
    catalogue::EnsureRecentlyUsedFile(base::DataFolder());
    LoadLibraryTree();
    SetTimer(kTimerStartCategory, kFirstTryMs);
    SetTimer(kTimerSearchText, kFirstTryMs);
    SetTimer(kTimerHourlyRefresh, kHourMs);
    if (!m_launch.startCategory.empty() &&
        m_launch.startCategory.find(base::kFavoritesFolderName) == std::u16string::npos) {
        // Timer 1002 empties the start category when it hands it to navigation, and the two
        // timers fall due together: the gallery to add is kept apart, so it is added whichever
        // timer comes first.
        m_startGallery = m_launch.startCategory;
        SetTimer(kTimerAddStartCategory, kFirstTryMs);
    }
    return true;
}

void CQuorvantelDlg::OnDestroy() {
    // Workers may still be running: wait for them here, while the models they report to exist.
    m_workers.reset();
    m_view.reset();
}

void CQuorvantelDlg::LoadSkin() {
    // A missing skin image leaves the window without its background or icons; it still works.
    const std::filesystem::path folder = base::ModuleFolder() / skin::kSkinFolderName;
    const std::string& suffix = base::CurrentScale().suffix;
    platform::Image background;
    if (background.Load(folder / skin::BackgroundFileName(suffix))) {
        m_background.Create(background.Size());
        platform::Canvas surface(m_background);
        surface.DrawImage(background, {0, 0, background.Width(), background.Height()});
    }
}

void CQuorvantelDlg::PlaceCentredOnDesktop() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    int width = m_layout.clientWidth;
    int height = m_layout.clientHeight;
    int left = (screen.cx - width) / 2;
    int top = (screen.cy - height) / 2;
    MoveWindow({left, top, left + width, top + height});
    SetTopmost(true);
}

void CQuorvantelDlg::CreateControls() {
    constexpr int kCloseKind = 3;
    constexpr int kTitleButtonKind = 11;
    m_close.Create(u"", ui::ToRect(m_layout.closeButton), this, 1000);
    m_close.SetKind(kCloseKind);
    m_close.SetSprite({160, 88, 176, 104});
    m_messageButton.Create(u"留言", ui::ToRect(m_layout.messageButton), this, 2153);
    m_messageButton.SetKind(kTitleButtonKind);
    m_messageButton.SetSprite({64, 88, 80, 104});
    m_statisticsButton.Create(u"统计", ui::ToRect(m_layout.statisticsButton), this, 2154);
    m_statisticsButton.SetKind(kTitleButtonKind);
    m_statisticsButton.SetSprite({288, 88, 304, 104});
    for (CSkinButton* button : {&m_close, &m_messageButton, &m_statisticsButton})
        m_tips.AddTool(*button, u"");
    m_categories.Create(*this, m_layout);
    m_gallery.Create(*this, m_layout, m_tips);
    m_ads.Attach(m_gallery);
    m_search.Create(*this, m_layout, *m_workers, ServiceRoot());
    m_favorites.Create(*this, m_layout);
    m_package.Create(*this, m_layout);
}

// ---- The catalogue --------------------------------------------------------------------------

void CQuorvantelDlg::StartCatalogue() {
    const std::filesystem::path folder = base::DataFolder();
    std::error_code error;
    if (!std::filesystem::exists(folder / catalogue::kCatalogueFileName, error)) {
        // No stored catalogue: fetch it now, on a worker, so a slow service never stalls the
        // window; the gallery selection shows it when it arrives.
        StartCatalogueRefresh();
        return;
    }
    catalogue::LoadCatalogue(folder, m_catalogue);
    base::Settings& settings = base::AppSettings();
    const int request =
        settings.GetInt(base::settings::kRequestNetwork, base::settings::kRequestNetworkDefault);
    if (request == -1)
        settings.SetInt(base::settings::kRequestNetwork, 1);
    if (request != 0)
        StartCatalogueRefresh();
}

void CQuorvantelDlg::StartCatalogueRefresh() {
    if (m_refreshRunning)
        return;
    m_refreshRunning = true;
    const std::u16string serviceRoot = ServiceRoot();
    const std::filesystem::path folder = base::DataFolder();
    m_workers->Start([this, serviceRoot, folder]() -> platform::WorkerJobs::Completion {
        net::WebClient client(base::AppSettings());
        const bool fetched = catalogue::FetchCatalogue(client, serviceRoot, folder);
        return [this, fetched] {
            m_refreshRunning = false;
            base::DebugOutput(fetched ? "catalogue fetched" : "catalogue not fetched");
            SetTimer(kTimerCatalogueLoaded, kCatalogueLoadedMs);
        };
    });
}

std::u16string CQuorvantelDlg::ServiceRoot() {
    return base::AppSettings().GetString(base::settings::kServiceRoot,
                                         base::Utf8ToUtf16(base::settings::kServiceRootDefault));
}

void CQuorvantelDlg::OnHourlyRefresh() {
    if (!catalogue::HourlyRefreshGoesOn(LocalHour(), std::rand() % 100))
        return;
    KillTimer(kTimerHourlyRefresh);
    if (base::AppSettings().GetInt(base::settings::kRequestNetwork,
                                   base::settings::kRequestNetworkDefault) != 0)
        StartCatalogueRefresh();
}

void CQuorvantelDlg::ReloadCatalogue() {
    StartCatalogueRefresh();
}

// ---- The library tree and the views ---------------------------------------------------------

void CQuorvantelDlg::LoadLibraryTree() {
    m_gallery.Forget(); // the nodes it shows go with the old tree
    const auto start = std::chrono::steady_clock::now();
    catalogue::LoadLibraryTree(base::DataFolder(), m_root);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    base::DebugOutput("\r\nloaddata:" + std::to_string(ms) + "**************\r\n");
    SetTimer(kTimerViewReady, kViewReadyMs);
}

void CQuorvantelDlg::OnViewReady() {
    if (!m_root)
        return;
    m_categories.Fill(*m_root);
    m_categories.ShowManageButton(!m_view->IsSearchTab());
    platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventBadges, 0);
    const catalogue::LibraryNode* reopen =
        m_reopenPath.empty() ? nullptr : ui::FindNodeByPath(*m_root, m_reopenPath);
    m_reopenPath.clear();
    if (reopen && reopen != m_root.get()) {
        m_pendingPath = ui::ReopenPathOf(*reopen);
        Navigate();
    } else {
        RequestCategorySwitch(ui::kRowRecentlyUsed);
    }
    m_loaded = true;
}

void CQuorvantelDlg::RequestCategorySwitch(int row) {
    if (row < 0 || row >= m_categories.RowCount())
        return;
    m_categories.Select(row);
    m_view->RequestCategorySwitch(row);
}

void CQuorvantelDlg::CloseSearchControls() {
    if (!m_search.TabShown())
        return;
    m_search.Model().Leave();
    m_search.ShowTab(false);
    m_categories.List().Show();
    m_categories.ShowManageButton(true);
}

void CQuorvantelDlg::PerformCategorySwitch(int row) {
    if (!m_root)
        return;
    // A switch always shows a category, also one asked for while the search tab was open.
    CloseSearchControls();
    m_favorites.ShowTools(row == ui::kRowFavorites);
    m_package.ShowDownloadOffer(false);
    if (row == ui::kRowRecentlyUsed) {
        m_gallery.ShowRecentlyUsed(*m_root);
    } else if (row == ui::kRowFavorites) {
        // The favorites view fills the list from the favorites mirror.
        m_gallery.HideAll();
        SetTimer(kTimerRedrawAll, kRedrawAllMs);
    } else {
        ShowGalleryRow(row);
    }
    m_pendingSubCategory.clear();
    m_selectedBlockName.clear();
    platform::PostMessage(Handle(), ui::kMsgViewEvent, ui::kViewSelect, -1);
    platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventUpdateIndicator,
                          row <= ui::kRowFavorites ? 1 : 0);
    Invalidate();
}

void CQuorvantelDlg::ShowGalleryRow(int row) {
    const catalogue::LibraryNode* gallery =
        catalogue::FindGallery(*m_root, m_categories.RowText(row));
    if (!gallery) {
        m_gallery.HideAll();
        m_package.ShowDownloadOffer(true);
        return;
    }
    m_gallery.ShowGallery(*gallery, ui::SubCategoryIndex(*gallery, m_pendingSubCategory),
                          m_favorites.ToolsShown());
    m_package.ShowDownloadOffer(m_gallery.SubCategoryCount() == 0);
}

void CQuorvantelDlg::Navigate(bool favoritesReloaded) {
    if (!m_root || m_pendingPath.empty())
        return;
    if (ui::IsFavoritesPath(m_pendingPath)) {
        const int user = Host() ? Host()->UserId() : -1;
        if (!favoritesReloaded && (user < 2 || user != m_lastFavoritesUser)) {
            // The favorites of a user who is not signed in, or of another user, are loaded from
            // the service first; the favorites mirror navigates again once they are.
            m_lastFavoritesUser = user;
            base::DebugOutput(u"favorites to be loaded before opening " + m_pendingPath);
            return;
        }
        m_pendingPath = ui::UserFavoritesPath(m_pendingPath, user);
    }
    std::vector<std::u16string> rows;
    for (int row = 0; row < m_categories.RowCount(); ++row)
        rows.push_back(m_categories.RowText(row));
    const auto target = ui::ResolveNavigation(*m_root, base::DataFolder(), m_pendingPath, rows);
    if (!target)
        return;
    if (m_view->IsSearchTab())
        LeaveSearchDebounced();
    m_pendingSubCategory = target->subCategory;
    RequestCategorySwitch(target->row);
}

void CQuorvantelDlg::AddShownGallery(const std::u16string& name) {
    const std::filesystem::path folder = base::DataFolder();
    for (int pass = 0; pass < 2; ++pass) {
        switch (catalogue::AddShownGallery(folder, name)) {
        case catalogue::AddShownResult::AlreadyShown:
            m_pendingPath = u"/" + name;
            Navigate();
            return;
        case catalogue::AddShownResult::Added:
            m_reopenPath = folder / base::Utf16ToUtf8(name);
            LoadLibraryTree();
            return;
        case catalogue::AddShownResult::Refused:
            base::DebugOutput(u"gallery not shown: " + name);
            return;
        case catalogue::AddShownResult::LimitReached:
            if (pass > 0)
                return;
            break;
        }
        CPopTipDlg limit;
        limit.Setup(u"Velmora", true, true,
                    u"最多可添加" +
                        base::Utf8ToUtf16(std::to_string(catalogue::kMaxShownGalleries)) +
                        u"个分类",
                    u"", u"去管理", u"取消");
        if (limit.DoModal(this) != 1)
            return;
        if (RunGallerySelection())
            platform::SendMessage(Handle(), ui::kMsgViewEvent, kEventResync, 0);
    }
}

bool CQuorvantelDlg::RunGallerySelection() {
    CSelClassDlg selection(*this, base::DataFolder(), SystemClock());
    m_selection = &selection;
    const int result = selection.DoModal(this);
    m_selection = nullptr;
    return result == platform::kIdOk;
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

void CQuorvantelDlg::LeaveSearchTab() {
    if (!m_view->IsSearchTab())
        return;
    m_view->LeaveSearchTab();
    CloseSearchControls();
    PerformCategorySwitch(m_view->SelectedRow() < 0 ? ui::kRowRecentlyUsed : m_view->SelectedRow());
}

void CQuorvantelDlg::LeaveSearchForHost(host::SearchLeave how) {
    if (!m_view->IsSearchTab())
        return;
    if (how != host::SearchLeave::Debounced)
        m_reopenPath.clear();
    // Leaving is done when this returns, so what the host asks next finds the tab closed without
    // waiting for it to settle.
    if (how == host::SearchLeave::ClearReopenPath)
        LeaveSearchTab();
    else
        LeaveSearchDebounced();
}

bool CQuorvantelDlg::LeaveSearchDebounced() {
    if (!m_view->Debounce().Pass())
        return false;
    LeaveSearchTab();
    return true;
}

void CQuorvantelDlg::RedrawStatusLine() {
    Invalidate(ui::ToRect(m_layout.statusNameRedraw));
    Invalidate(ui::ToRect(m_layout.statusHintRedraw));
}

void CQuorvantelDlg::ActivateTile(int index) {
    if (m_ads.IsAdTile(index)) {
        OpenAdvertisementTile(index);
        return;
    }
    host::HostSession* host = Host();
    const catalogue::LibraryNode* node = m_gallery.ShownNode(index);
    if (!m_root || !host || !host->IsHostWindowLive() || !node)
        return;
    const int row = m_view->SelectedRow();
    std::error_code error;
    if (!std::filesystem::exists(node->path, error)) {
        if (row == ui::kRowFavorites) {
            // The favorites download of a missing block comes with the favorites mirror.
            CPopTipDlg tip;
            tip.Setup(u"插入图块", true, true, u"文件未下载，请稍后", u"", u"确定", u"取消");
            tip.DoModal(this);
            return;
        }
        // A block whose file went away is dropped from the recently used list, never inserted.
        if (row == ui::kRowRecentlyUsed) {
            catalogue::RemoveRecentlyUsed(*m_root, node->path);
            m_gallery.ShowRecentlyUsed(*m_root);
            Invalidate();
        }
        return;
    }
    host->InsertIntoHost(base::Utf8ToUtf16(node->path.string()));
    if (row != ui::kRowRecentlyUsed)
        catalogue::AddRecentlyUsed(*m_root, node->name, node->path, node->description);
}

// The advertisement tile opens its target only while the host that started the window lives.
void CQuorvantelDlg::OpenAdvertisementTile(int index) {
    if (m_root && Host() && Host()->IsHostWindowLive())
        m_ads.Open(index);
}

// ---- Painting -------------------------------------------------------------------------------

ui::MainPaintState CQuorvantelDlg::PaintState() const {
    ui::MainPaintState state;
    state.searchTab = m_view && m_view->IsSearchTab();
    state.selectedRow = m_view ? m_view->SelectedRow() : -1;
    state.thumbnailListShown = m_gallery.ThumbnailsShown();
    state.searchRan = m_view && m_view->SearchRanInTab();
    state.searchState = static_cast<int>(m_search.Model().State());
    state.resultCount = static_cast<int>(m_search.Model().ResultCount());
    state.jobResult = m_package.JobResult();
    state.jobPending = m_package.JobPending();
    state.firstDownload = m_package.FirstDownload();
    state.jobInProgress = m_package.InProgress();
    state.updateAvailable = m_package.UpdateAvailable();
    state.blockSelected = !m_selectedBlockName.empty();
    state.blockName = m_selectedBlockName;
    state.selectedRowValid = state.selectedRow >= 0 && state.selectedRow < m_categories.RowCount();
    state.selectedRowText = m_categories.RowText(state.selectedRow);
    return state;
}

void CQuorvantelDlg::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    ui::PaintMain(canvas, {client.Width(), client.Height()}, PaintState());
}

platform::LResult CQuorvantelDlg::OnDrawItem(platform::WParam wparam, platform::LParam lparam) {
    const auto* item = reinterpret_cast<const platform::DrawItemInfo*>(lparam);
    if (wparam == CategoryPane::kListId && item)
        m_categories.DrawRow(*item);
    else if (wparam == SearchPane::kResultListId && item)
        m_search.DrawRow(*item);
    return 1;
}

// ---- Timers ---------------------------------------------------------------------------------

void CQuorvantelDlg::OnTimer(unsigned id) {
    if (id != kTimerHourlyRefresh)
        KillTimer(id); // every other timer of the window is one-shot
    switch (id) {
    case kTimerStartCategory:
        if (m_loaded) {
            const std::u16string& start = m_launch.startCategory;
            m_pendingPath = start.empty() || start.front() == u'/' ? start : u"/" + start;
            m_launch.startCategory.clear();
            Navigate();
        } else if (++m_startCategoryTries < kStartCategoryTries) {
            SetTimer(id, kRetryMs);
        } else {
            m_launch.startCategory.clear();
        }
        break;
    case kTimerSearchText:
        if (m_loaded && !m_launch.searchText.empty()) {
            SearchFromHost(m_launch.searchText);
            m_launch.searchText.clear();
        } else if (!m_loaded && ++m_searchTextTries < kSearchTextTries) {
            SetTimer(id, kRetryMs);
        }
        break;
    case kTimerPackageEnd:
        m_package.SetJobResult(PackagePane::kNone);
        platform::SendMessage(Handle(), kMsgProgress, kProgressIdle, 0);
        platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventUpdateIndicator, 0);
        Invalidate(ui::ToRect(m_layout.statusArea));
        break;
    case kTimerCatalogueLoaded:
        catalogue::LoadCatalogue(base::DataFolder(), m_catalogue);
        platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventBadges, 0);
        if (m_selection)
            m_selection->OnCatalogueChanged();
        break;
    case kTimerHourlyRefresh:
        OnHourlyRefresh();
        break;
    case kTimerRightEdge: {
        platform::Rect client = ClientRect();
        Invalidate({client.right - base::Px(kRightEdgeUnits), 0, client.right, client.bottom});
        break;
    }
    case kTimerAddStartCategory:
        AddShownGallery(std::exchange(m_startGallery, {}));
        break;
    case kTimerViewReady:
        platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventViewReady, 0);
        break;
    case kTimerRedrawAll:
        Invalidate();
        break;
    default:
        // The search downloads (1006) and the favorites timers (1008, 1010) belong to the
        // features that start them.
        break;
    }
}

// ---- Messages -------------------------------------------------------------------------------

platform::LResult CQuorvantelDlg::OnViewEvent(platform::WParam wparam, platform::LParam lparam) {
    switch (wparam) {
    case kEventViewReady:
        OnViewReady();
        break;
    case ui::kViewSelect: {
        const catalogue::LibraryNode* node = m_gallery.ShownNode(static_cast<int>(lparam));
        m_selectedBlockName = node ? node->name : std::u16string();
        if (m_view->SelectedRow() == ui::kRowFavorites)
            platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventEnableDelete, node ? 0 : -1);
        RedrawStatusLine();
        break;
    }
    case ui::kViewActivate:
        ActivateTile(static_cast<int>(lparam));
        break;
    case kEventEnableDelete:
        m_favorites.EnableDelete(lparam >= 0);
        break;
    case kEventResync:
        if (m_root && IsVisible()) {
            m_gallery.Forget();
            catalogue::ResyncShownGalleries(base::DataFolder(), *m_root);
            SetTimer(kTimerViewReady, kViewReadyMs);
            platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventBadges, 0);
        }
        break;
    case kEventUpdateIndicator:
        UpdateIndicator(lparam == 1);
        break;
    case kEventNavigate:
        Navigate();
        break;
    case kEventBadges:
        if (m_root)
            m_categories.UpdateBadges(*m_root, m_catalogue, base::DataFolder());
        break;
    case ui::kViewCategorySwitch:
        RequestCategorySwitch(static_cast<int>(lparam));
        break;
    case ui::kViewOpenAdvertisement:
        OpenAdvertisementTile(static_cast<int>(lparam));
        break;
    case ui::kViewResultUse:
        UseSearchResult(static_cast<size_t>(lparam));
        break;
    case catalogue::kSearchCodeThumbnail:
    case catalogue::kSearchCodeDownloaded:
    case catalogue::kSearchCodeDownloadFailed:
    case catalogue::kSearchCodeResults:
    case catalogue::kSearchCodeRowShown:
    case catalogue::kSearchCodeFailed:
        m_search.Model().OnSearchMessage(wparam, lparam);
        break;
    default:
        // Renames (2, 4) and collecting a result (10) belong to the features that handle them.
        base::DebugOutput("view event " + std::to_string(wparam) + " for a later feature");
        break;
    }
    return 0;
}

platform::LResult CQuorvantelDlg::OnFavoritesEvent(platform::WParam wparam, platform::LParam) {
    base::DebugOutput("favorites event " + std::to_string(wparam));
    return 0;
}

platform::LResult CQuorvantelDlg::OnProgress(platform::WParam wparam, platform::LParam lparam) {
    switch (wparam) {
    case kProgressStart:
        KillTimer(kTimerPackageEnd);
        m_package.SetJobResult(PackagePane::kRunning);
        m_package.StartProgress(PackageSize(m_package.JobGallery()));
        Invalidate(ui::ToRect(m_layout.statusArea));
        break;
    case kProgressDownload: // a package download's bytes (thumbnail downloads carry their key)
        m_package.OnDownloaded(lparam);
        break;
    case net::kUnzipProgress:
        m_package.OnUnpacked(lparam);
        break;
    case kProgressEnd:
        OnPackageEnd(lparam == 1);
        break;
    case kProgressIdle:
        KillTimer(kTimerPackageEnd);
        m_package.SetInProgress(false);
        break;
    default:
        // A search download's bytes: its task id in the high word.
        if (wparam >= 0x10000)
            m_search.Model().OnProgress(wparam, lparam);
        break;
    }
    return 0;
}

std::int64_t CQuorvantelDlg::PackageSize(const std::u16string& gallery) const {
    const std::u16string size = m_catalogue.FindGallery(gallery).size;
    return base::LeadingInteger(size);
}

platform::LResult CQuorvantelDlg::OnWorkerDone(platform::WParam, platform::LParam lparam) {
    if (m_workers)
        m_workers->Finish(lparam);
    return 0;
}

// ---- Commands -------------------------------------------------------------------------------

void CQuorvantelDlg::OnCloseButton() {
    Hide();
    if (Host() && Host()->HostWindow() != 0) {
        SaveRecentlyUsed();
        SaveAdvertisementState();
    }
}

void CQuorvantelDlg::OnManageGalleries() {
    RunGallerySelection();
    platform::SendMessage(Handle(), ui::kMsgViewEvent, kEventResync, 0);
}

void CQuorvantelDlg::OnSubCategory(unsigned id) {
    m_gallery.ShowSubCategory(id - GalleryPane::kFirstSubCategoryId);
    m_selectedBlockName.clear();
    RedrawStatusLine();
}

void CQuorvantelDlg::OnFavoritesTool(unsigned id) {
    base::DebugOutput("favorites command " + std::to_string(id));
}

void CQuorvantelDlg::OnPackageCommand(unsigned id) {
    const bool update = id == PackagePane::kUpdateId;
    if (update)
        platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventUpdateIndicator, 1);
    StartPackageJob(!update);
}

void CQuorvantelDlg::StartPackageJob(bool firstDownload) {
    if (m_package.JobPending()) {
        ShowNotice(u"正在下载或更新，请稍候重试");
        if (!m_package.WorkerRunning())
            m_package.ClearJob();
        return;
    }
    const int row = m_view->SelectedRow();
    if (!m_root || row < 0 || row >= m_categories.RowCount())
        return;
    const std::u16string gallery = m_categories.RowText(row);
    const catalogue::GalleryItem item = m_catalogue.FindGallery(gallery);
    if (item.name.empty() || item.url.empty()) {
        ShowNotice(u"下载失败，请重试");
        return;
    }
    if (!firstDownload && !catalogue::IsUpdateAvailable(item, base::DataFolder())) {
        platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventUpdateIndicator, 1);
        return;
    }
    m_package.BeginJob(gallery, firstDownload);
    m_package.SetWorkerRunning(true);
    const catalogue::PackageRequest request{gallery, item.url, item.ver, base::DataFolder()};
    const platform::WindowHandle window = Handle();
    m_workers->Start([this, request, window]() -> platform::WorkerJobs::Completion {
        net::WebClient client(base::AppSettings());
        ui::WindowProgressSink sink(window);
        const catalogue::PackageOutcome outcome = catalogue::RunPackageJob(client, request, sink);
        return [this, outcome] {
            m_package.SetWorkerRunning(false);
            base::DebugOutput(outcome == catalogue::PackageOutcome::Installed ? "package installed"
                                                                              : "package failed");
        };
    });
}

void CQuorvantelDlg::OnPackageEnd(bool installed) {
    m_package.HideProgress();
    m_package.SetJobResult(installed ? PackagePane::kFinished : PackagePane::kFailed);
    const std::u16string gallery = m_package.JobGallery();
    m_package.ClearJob();
    if (installed && m_root) {
        ReplaceGalleryNode(gallery);
        platform::PostMessage(Handle(), ui::kMsgViewEvent, kEventBadges, 0);
    }
    base::DebugOutput(installed ? u"下载完成: " + gallery : u"下载失败: " + gallery);
    Invalidate(ui::ToRect(m_layout.statusArea));
    SetTimer(kTimerPackageEnd, kPackageEndMs);
}

void CQuorvantelDlg::ReplaceGalleryNode(const std::u16string& gallery) {
    for (auto& node : m_root->folders) {
        if (node->name != gallery)
            continue;
        const bool shown = m_gallery.Shows(*node);
        if (shown)
            m_gallery.Forget();
        auto fresh = catalogue::LoadGallery(base::DataFolder(), gallery);
        if (!fresh)
            return;
        fresh->parent = m_root.get();
        node = std::move(fresh);
        if (shown)
            PerformCategorySwitch(m_view->SelectedRow());
        return;
    }
}

void CQuorvantelDlg::UpdateIndicator(bool hide) {
    const int row = m_view->SelectedRow();
    if (hide || (row >= ui::kFirstGalleryRow && m_gallery.SubCategoryCount() == 0)) {
        if (m_package.UpdateAvailable()) {
            m_package.SetUpdateAvailable(false);
            m_package.ShowUpdateButton(false);
            Invalidate(ui::ToRect(m_layout.statusArea));
        }
        return;
    }
    if (!m_root || row < 0 || row >= m_categories.RowCount() || m_package.JobPending() ||
        m_package.InProgress())
        return;
    if (m_package.JobResult() != PackagePane::kNone) {
        KillTimer(kTimerPackageEnd);
        m_package.SetJobResult(PackagePane::kNone);
        platform::SendMessage(Handle(), kMsgProgress, kProgressIdle, 0);
    }
    const catalogue::GalleryItem item = m_catalogue.FindGallery(m_categories.RowText(row));
    const bool available =
        !item.ver.empty() && catalogue::IsUpdateAvailable(item, base::DataFolder());
    m_package.SetUpdateAvailable(available);
    m_package.ShowUpdateButton(available && !m_view->IsSearchTab());
    Invalidate(ui::ToRect(m_layout.statusArea));
}

void CQuorvantelDlg::ShowNotice(const std::u16string& text) {
    CPopTipDlg notice;
    notice.Setup(u"Velmora", true, true, text, u"", u"确定", u"取消");
    notice.DoModal(this);
}

void CQuorvantelDlg::OnMessageButton() {
    if (host::HostSession* session = Host())
        session->RequestFeedback();
}

void CQuorvantelDlg::OnStatisticsButton() {
    if (host::HostSession* session = Host())
        session->PostToHost(kHostStatistics);
}

void CQuorvantelDlg::OnSearchCommand(unsigned id) {
    if (!m_view->Debounce().Pass())
        return;
    switch (id) {
    case SearchPane::kClearId:
        m_search.Clear();
        break;
    case 2201:
    case 2205:
        m_view->Debounce().Clear();
        OnSearchCommand(2204);
        break;
    case SearchPane::kBackId:
        LeaveSearchTab();
        SelectRecentlyUsedRow();
        break;
    case 2204:
        RunSearch();
        break;
    case 2203:
        if (m_root)
            m_search.Model().SetLibrary(*m_root);
        m_search.Model().SearchLocal();
        break;
    default:
        break;
    }
}

void CQuorvantelDlg::RunSearch() {
    m_view->MarkSearchRan();
    catalogue::SearchModel& model = m_search.Model();
    // A search that comes right after the background fetch stored the catalogue, before its
    // timer read it, reads it now rather than finding nothing.
    if (!m_catalogue.IsLoaded())
        catalogue::LoadCatalogue(base::DataFolder(), m_catalogue);
    model.SetCatalogueLoaded(m_catalogue.IsLoaded());
    if (m_root)
        model.SetLibrary(*m_root);
    model.Search(m_search.Text());
    Invalidate();
}

void CQuorvantelDlg::UseSearchResult(size_t row) {
    host::HostSession* host = Host();
    if (!m_search.Model().ResultCount() || row >= m_search.Model().ResultCount())
        return;
    const std::optional<std::filesystem::path> path = m_search.Model().Use(row);
    if (!path || !m_root || !host || !host->IsHostWindowLive())
        return;
    host->InsertIntoHost(base::Utf8ToUtf16(path->string()));
    const catalogue::LibraryNode* node = ui::FindNodeByPath(*m_root, *path);
    if (node && m_view->SelectedRow() != ui::kRowRecentlyUsed)
        catalogue::AddRecentlyUsed(*m_root, node->name, node->path, node->description);
}

void CQuorvantelDlg::OnSearchBoxFocus() {
    if (m_view->IsSearchTab())
        Invalidate(ui::ToRect(m_layout.searchBarRedraw));
}

void CQuorvantelDlg::OnSearchBoxChanged() {
    m_search.OnTextChanged();
}

void CQuorvantelDlg::OnSearchBoxEnter() {
    if (m_view->Debounce().PassForHandOver())
        OnSearchCommand(2204);
}

// ---- Keys and mouse -------------------------------------------------------------------------

void CQuorvantelDlg::OnShowWindow(bool shown) {
    base::DebugOutput(shown ? "main window shown" : "main window hidden");
}

bool CQuorvantelDlg::PreTranslateKey(int key, platform::Modifiers modifiers) {
    const bool control = platform::HasModifier(modifiers, platform::Modifiers::Control);
    if (key == platform::kKeyTab && control) {
        // Ctrl+Tab hides the window; the host shows it again. The process keeps running.
        platform::Dialog::Hide();
    } else if (key == kKeyF5 && control) {
        if (m_view->IsSearchTab() && m_view->Debounce().Pass()) {
            LeaveSearchTab();
            SelectRecentlyUsedRow();
        }
        LoadLibraryTree();
    } else if (key == platform::kKeyTab) {
        MoveFocus(!platform::HasModifier(modifiers, platform::Modifiers::Shift));
    } else if (key == platform::kKeyReturn) {
        if (m_search.BoxHasFocus())
            OnSearchBoxEnter();
        else if (m_gallery.Thumbnails().HasFocus())
            m_gallery.Thumbnails().ActivateSelected();
        else if (m_search.Results().HasFocus())
            m_search.Results().ActivateSelected();
    } else if (key != platform::kKeyEscape) {
        return false; // the focused control's own key
    }
    return true;
}

void CQuorvantelDlg::MoveFocus(bool forward) {
    platform::Window* const candidates[] = {
        m_view->IsSearchTab() ? &m_search.Box() : nullptr,
        &m_categories.List(),
        m_view->IsSearchTab() ? static_cast<platform::Window*>(&m_search.Results())
                              : &m_gallery.Thumbnails(),
    };
    std::vector<platform::Window*> stops;
    for (platform::Window* stop : candidates)
        if (stop != nullptr && stop->IsVisible())
            stops.push_back(stop);
    if (stops.empty())
        return;
    const auto focused =
        std::find_if(stops.begin(), stops.end(), [](platform::Window* w) { return w->HasFocus(); });
    const size_t count = stops.size();
    size_t next = forward ? 0 : count - 1;
    if (focused != stops.end()) {
        const auto at = static_cast<size_t>(focused - stops.begin());
        next = forward ? (at + 1) % count : (at + count - 1) % count;
    }
    stops[next]->SetFocus();
}

void CQuorvantelDlg::OnKeyDown(int key, platform::Modifiers modifiers) {
    // Keys the search box passes on (Escape, Tab) and keys pressed on the window itself.
    PreTranslateKey(key, modifiers);
}

void CQuorvantelDlg::OnLButtonDown(platform::Point point) {
    switch (ui::HitTestMain(m_layout, point.x, point.y, m_view->IsSearchTab(),
                            m_package.DownloadOfferShown())) {
    case ui::MainHit::DragWindow:
        m_drag.Begin(point);
        break;
    case ui::MainHit::OpenSearchTab:
        EnterSearchTab();
        break;
    case ui::MainHit::DownloadGallery:
        OnPackageCommand(PackagePane::kDownloadId);
        break;
    case ui::MainHit::None:
        break;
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

void CQuorvantelDlg::ShowAndRaise(bool topmost) {
    SetTopmost(topmost);
    Show();
    BringToTop();
}

void CQuorvantelDlg::RedrawEdgeLater() {
    SetTimer(kTimerRightEdge, kRightEdgeDelayMs);
}

void CQuorvantelDlg::SaveRecentlyUsed() {
    if (m_root && !catalogue::SaveRecentlyUsed(base::DataFolder(), *m_root))
        base::DebugOutput("recently used list not saved");
}

void CQuorvantelDlg::SaveAdvertisementState() {
    if (!m_ads.Save())
        base::DebugOutput("advertisements not saved");
}

void CQuorvantelDlg::DeleteSearchCache() {
    std::error_code error;
    std::filesystem::remove_all(base::DataFolder() / "search", error);
}

void CQuorvantelDlg::SelectFavoritesRow() {
    RequestCategorySwitch(ui::kRowFavorites);
}

void CQuorvantelDlg::SelectRecentlyUsedRow() {
    RequestCategorySwitch(ui::kRowRecentlyUsed);
}

bool CQuorvantelDlg::IsFavoritesRowShown() const {
    return m_view && m_view->SelectedRow() == ui::kRowFavorites;
}

void CQuorvantelDlg::OpenGalleryFromHost(const std::u16string& name) {
    AddShownGallery(name);
}

void CQuorvantelDlg::OpenFavoritesPathFromHost(const std::u16string& path) {
    m_pendingPath = path;
    Navigate();
}

void CQuorvantelDlg::SearchFromHost(const std::u16string& text) {
    if (!m_view->IsSearchTab())
        EnterSearchTab();
    m_search.SetText(text);
    if (m_view->Debounce().PassForHandOver())
        OnSearchCommand(2204);
}
