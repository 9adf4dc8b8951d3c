#include "ui/main/SearchPane.h"

#include <system_error>

#include "base/Scale.h"
#include "net/WebClient.h"
#include "platform/WorkerJobs.h"
#include "preview/DwgPreview.h"
#include "ui/controls/SearchRowPainter.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"
#include "ui/main/ViewState.h"
#include "ui/main/WindowProgressSink.h"

namespace {

constexpr int kClearKind = 2;
constexpr int kSearchKind = 6;
constexpr int kBackKind = 7;
const platform::Rect kClearSprite{0, 72, 14, 86};

} // namespace

SearchPane::SearchPane() = default;

SearchPane::~SearchPane() = default;

void SearchPane::Create(const ui::PaneContext& context, const ui::MainLayout& layout,
                        ui::ViewState& view, SearchSurroundings& around) {
    m_context = &context;
    m_view = &view;
    m_around = &around;
    m_barRedraw = layout.searchBarRedraw;
    catalogue::SearchHost& host = *this;
    m_model = std::make_unique<catalogue::SearchModel>(host, context.timers, context.dataFolder,
                                                       context.serviceRoot);
    platform::Window& parent = context.window;
    const auto hidden = platform::WindowStyle::None;
    m_box.Create(&parent, layout.searchBox, ui::ids::kSearchBox, hidden);
    m_box.SetFont(ui::FontNormal());
    m_results.Create(&parent, layout.searchResultList, ui::ids::kResultList, hidden);
    m_clear.Create(u"", layout.clearSearch, &parent, ui::ids::kClearSearch, hidden);
    m_clear.SetKind(kClearKind);
    m_clear.SetSprite(kClearSprite);
    m_search.Create(u"搜索", layout.searchButton, &parent, ui::ids::kSearchButton, hidden);
    m_search.SetKind(kSearchKind);
    m_back.Create(u"返回", layout.backButton, &parent, ui::ids::kSearchBack, hidden);
    m_back.SetKind(kBackKind);
}

void SearchPane::OnCommand(unsigned id) {
    if (!m_view->Debounce().Pass())
        return;
    switch (id) {
    case ui::ids::kClearSearch:
        Clear();
        break;
    case ui::ids::kSearchButton:
    case ui::ids::kSearchAgain:
        m_view->Debounce().Clear(); // so that the search command's own guard lets it through
        OnCommand(ui::ids::kSearchRun);
        break;
    case ui::ids::kSearchBack:
        m_around->BackToRecentlyUsed();
        break;
    case ui::ids::kSearchRun:
        Run();
        break;
    case ui::ids::kSearchLocal:
        if (const catalogue::LibraryNode* library = m_around->Library())
            m_model->SetLibrary(*library);
        m_model->SearchLocal();
        break;
    default:
        break;
    }
}

void SearchPane::Run() {
    m_view->MarkSearchRan();
    m_model->SetCatalogueLoaded(m_around->CatalogueLoaded());
    if (const catalogue::LibraryNode* library = m_around->Library())
        m_model->SetLibrary(*library);
    m_model->Search(Text());
    m_context->window.Invalidate();
}

void SearchPane::OnBoxFocus() {
    if (m_view->IsSearchTab())
        m_context->window.Invalidate(m_barRedraw);
}

void SearchPane::OnBoxEnter() {
    if (m_view->Debounce().PassForHandOver())
        OnCommand(ui::ids::kSearchRun);
}

void SearchPane::SearchText(const std::u16string& text) {
    SetText(text);
    OnBoxEnter();
}

bool SearchPane::OnViewEvent(platform::WParam wparam, platform::LParam lparam) {
    switch (wparam) {
    case ui::kViewResultUse:
        UseResult(static_cast<size_t>(lparam));
        return true;
    case catalogue::kSearchCodeThumbnail:
    case catalogue::kSearchCodeDownloaded:
    case catalogue::kSearchCodeDownloadFailed:
    case catalogue::kSearchCodeResults:
    case catalogue::kSearchCodeRowShown:
    case catalogue::kSearchCodeFailed:
        m_model->OnSearchMessage(wparam, lparam);
        return true;
    default:
        return false;
    }
}

std::optional<catalogue::SearchResult> SearchPane::CollectableResult(size_t row) const {
    if (row >= m_model->ResultCount() || !m_model->CanCollect(row))
        return std::nullopt;
    return m_model->Result(row);
}

bool SearchPane::OnProgress(platform::WParam wparam, platform::LParam lparam) {
    if (wparam < 0x10000)
        return false;
    m_model->OnProgress(wparam, lparam);
    return true;
}

void SearchPane::UseResult(size_t row) {
    if (row >= m_model->ResultCount())
        return;
    if (const std::optional<std::filesystem::path> path = m_model->Use(row))
        m_around->UseBlock(*path);
}

void SearchPane::FillPaintState(ui::MainPaintState& state) const {
    state.searchState = static_cast<int>(m_model->State());
    state.resultCount = static_cast<int>(m_model->ResultCount());
}

void SearchPane::DeleteCache() {
    std::error_code error;
    std::filesystem::remove_all(m_context->dataFolder / "search", error);
}

void SearchPane::ShowTab(bool shown) {
    m_tabShown = shown;
    for (platform::Window* window :
         {static_cast<platform::Window*>(&m_box), static_cast<platform::Window*>(&m_search),
          static_cast<platform::Window*>(&m_back)})
        shown ? window->Show() : window->Hide();
    if (shown) {
        ResultsChanged();
        OnTextChanged();
        m_box.SetFocus();
    } else {
        m_results.Hide();
        m_clear.Hide();
    }
}

void SearchPane::OnTextChanged() {
    m_tabShown && !m_box.Text().empty() ? m_clear.Show() : m_clear.Hide();
}

void SearchPane::Clear() {
    m_box.SetText(u"");
    m_clear.Hide();
    m_box.SetFocus();
}

void SearchPane::SetText(const std::u16string& text) {
    m_box.SetText(text);
    OnTextChanged();
}

void SearchPane::DrawRow(const platform::DrawItemInfo& item) {
    if (!item.canvas || item.item < 0 || size_t(item.item) >= m_model->ResultCount())
        return;
    const size_t row = size_t(item.item);
    const catalogue::SearchResult& result = m_model->Result(row);
    ui::SearchRowLook look;
    look.selected = item.selected;
    const auto picture = m_thumbnails.find(row);
    look.thumbnail = picture == m_thumbnails.end() ? nullptr : &picture->second;
    look.name = result.name;
    look.gallery = result.gallery;
    look.category = result.category;
    look.mark = m_model->LastText();
    look.status = static_cast<int>(result.status);
    look.prefetch = result.prefetch;
    look.progress = result.progress;
    look.hoverButton = m_results.HoverRow() == item.item ? m_results.HoverButton() : 0;
    ui::PaintSearchRow(*item.canvas, item.rect, look);
}

// Runs transfer on a worker with its own web client; it reports only through the progress sink,
// which posts to the window.
void SearchPane::RunTransfer(Transfer transfer) {
    const platform::WindowHandle window = m_context->window.Handle();
    base::Settings& settings = m_context->settings;
    m_context->workers.Start(
        [transfer = std::move(transfer), window, &settings]() -> platform::WorkerJobs::Completion {
            net::WebClient client(settings);
            ui::WindowProgressSink sink(window);
            transfer(client, sink);
            return {};
        });
}

void SearchPane::StartSearchWorker(catalogue::SearchRequest request) {
    RunTransfer([request = std::move(request)](net::WebClient& client, net::ProgressSink& sink) {
        catalogue::RunSearchJob(client, request, sink);
    });
}

void SearchPane::StartDownloadWorker(catalogue::DownloadTask task) {
    RunTransfer([task = std::move(task)](net::WebClient& client, net::ProgressSink& sink) {
        catalogue::RunDownloadJob(client, task, sink);
    });
}

void SearchPane::ResultsChanged() {
    m_thumbnails.clear();
    const size_t count = m_model->ResultCount();
    m_results.SetRowCount(static_cast<int>(count));
    const bool shown = count > 0 && m_tabShown;
    shown ? m_results.Show() : m_results.Hide();
    m_results.Invalidate();
    StatusChanged();
}

void SearchPane::StatusChanged() {
    m_context->window.Invalidate();
}

void SearchPane::RowChanged(size_t row) {
    if (m_results.IsVisible())
        m_results.RedrawItems(static_cast<int>(row), static_cast<int>(row));
}

void SearchPane::LoadThumbnail(size_t row) {
    if (row >= m_model->ResultCount())
        return;
    if (std::optional<preview::Picture> picture =
            preview::ReadDwgPreview(m_model->Result(row).localPath))
        m_thumbnails[row] = std::move(*picture);
    RowChanged(row);
}

bool SearchPane::IsRowVisible(size_t row) const {
    if (!m_results.IsVisible() || row >= m_model->ResultCount())
        return false;
    const platform::Rect item = m_results.ItemRect(static_cast<int>(row));
    const platform::Rect client = m_results.ClientRect();
    return item.bottom > client.top && item.top < client.bottom;
}
