#include "ui/main/SearchPane.h"

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "net/WebClient.h"
#include "platform/Timers.h"
#include "platform/WorkerJobs.h"
#include "preview/DwgPreview.h"
#include "ui/controls/SearchRowPainter.h"
#include "ui/controls/SharedResources.h"
#include "ui/main/LayoutRect.h"
#include "ui/main/WindowProgressSink.h"

namespace {

constexpr int kClearKind = 2;
constexpr int kSearchKind = 6;
constexpr int kBackKind = 7;
const platform::Rect kClearSprite{0, 72, 14, 86};

} // namespace

SearchPane::SearchPane() = default;

SearchPane::~SearchPane() = default;

void SearchPane::Create(platform::Window& parent, const ui::MainLayout& layout,
                        platform::WorkerJobs& workers, std::u16string serviceRoot) {
    m_parent = &parent;
    m_workers = &workers;
    catalogue::SearchHost& host = *this;
    m_model = std::make_unique<catalogue::SearchModel>(host, platform::Timers(), base::DataFolder(),
                                                       std::move(serviceRoot));
    const auto hidden = platform::WindowStyle::None;
    m_box.Create(&parent, ui::ToRect(layout.searchBox), kBoxId, hidden);
    m_box.SetFont(ui::FontNormal());
    m_results.Create(&parent, ui::ToRect(layout.searchResultList), kResultListId, hidden);
    m_clear.Create(u"", ui::ToRect(layout.clearSearch), &parent, kClearId, hidden);
    m_clear.SetKind(kClearKind);
    m_clear.SetSprite(kClearSprite);
    m_search.Create(u"搜索", ui::ToRect(layout.searchButton), &parent, kSearchId, hidden);
    m_search.SetKind(kSearchKind);
    m_back.Create(u"返回", ui::ToRect(layout.backButton), &parent, kBackId, hidden);
    m_back.SetKind(kBackKind);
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

void SearchPane::StartSearchWorker(catalogue::SearchRequest request) {
    const platform::WindowHandle window = m_parent->Handle();
    m_workers->Start([request = std::move(request), window]() -> platform::WorkerJobs::Completion {
        net::WebClient client(base::AppSettings());
        ui::WindowProgressSink sink(window);
        catalogue::RunSearchJob(client, request, sink);
        return {};
    });
}

void SearchPane::StartDownloadWorker(catalogue::DownloadTask task) {
    const platform::WindowHandle window = m_parent->Handle();
    m_workers->Start([task = std::move(task), window]() -> platform::WorkerJobs::Completion {
        net::WebClient client(base::AppSettings());
        ui::WindowProgressSink sink(window);
        catalogue::RunDownloadJob(client, task, sink);
        return {};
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
    m_parent->Invalidate();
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
