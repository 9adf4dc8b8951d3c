#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/SearchModel.h"
#include "platform/EditBox.h"
#include "platform/ListView.h"
#include "preview/Picture.h"
#include "ui/controls/CSearchListCtrl.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MainPainter.h"
#include "ui/main/PaneContext.h"

namespace catalogue {
struct LibraryNode;
}
namespace net {
class ProgressSink;
class WebClient;
} // namespace net
namespace ui {
class ViewState;
}

// What the search tab needs of the window around it.
class SearchSurroundings {
public:
    virtual ~SearchSurroundings() = default;
    // The library tree for the local search; null before it is loaded.
    virtual const catalogue::LibraryNode* Library() const = 0;
    // True when the catalogue is loaded (read now from its file when it was not yet).
    virtual bool CatalogueLoaded() = 0;
    // "返回": leave the search tab for the recently used row.
    virtual void BackToRecentlyUsed() = 0;
    // Inserts the drawing at path into the host's drawing and remembers it as recently used.
    virtual void UseBlock(const std::filesystem::path& path) = 0;
};

// The search tab ("全库搜索"): the search box with its clear, search and back buttons, the list of
// results, and the search model behind them, whose workers this pane starts and whose rows it
// draws. Hidden outside the search tab.
class SearchPane : private catalogue::SearchHost {
public:
    SearchPane();
    ~SearchPane() override;

    // The context's workers run the search and download jobs, and the model reads its service.
    // context, view and around must outlive the pane.
    void Create(const ui::PaneContext& context, const ui::MainLayout& layout, ui::ViewState& view,
                SearchSurroundings& around);

    // Commands 2200 to 2205 of the search bar, each guarded by the search debounce: 2200 empties
    // the box, 2201 and 2205 search, 2202 goes back, 2203 searches the library tree, 2204 starts
    // the whole-library search.
    void OnCommand(unsigned id);
    // The search box's notices: focus gained or lost redraws the bar, a change shows or hides the
    // clear button, Enter searches when the debounce allows.
    void OnBoxFocus();
    void OnBoxEnter();
    // Request 414 and the launch's search text: the text goes into the box and is searched when
    // the debounce allows. The tab is already shown.
    void SearchText(const std::u16string& text);
    // View events of the search (results, thumbnails, downloads, "使用"); false for the others.
    bool OnViewEvent(platform::WParam wparam, platform::LParam lparam);
    // A search download's progress (its task id in the high word); false for other reports.
    bool OnProgress(platform::WParam wparam, platform::LParam lparam);
    // What the window paints of the search: its state and the number of results.
    void FillPaintState(ui::MainPaintState& state) const;
    // Deletes the search cache folder; the next start builds it again.
    void DeleteCache();

    // Shows or hides the bar and the list with the tab.
    void ShowTab(bool shown);
    // The clear button shows while the box holds text.
    void OnTextChanged();
    // 2200: empties the box, hides the clear button and focuses the box.
    void Clear();
    void SetText(const std::u16string& text);
    std::u16string Text() const { return m_box.Text(); }
    bool BoxHasFocus() const { return m_box.HasFocus(); }
    platform::EditBox& Box() { return m_box; }
    CSearchListCtrl& Results() { return m_results; }
    // True while the tab's controls are shown.
    bool TabShown() const { return m_tabShown; }

    // Result row when it may be collected ("收藏" shows on it); none otherwise.
    std::optional<catalogue::SearchResult> CollectableResult(size_t row) const;
    catalogue::SearchModel& Model() { return *m_model; }
    const catalogue::SearchModel& Model() const { return *m_model; }
    // Draws one result row for the list, which asks its parent for every row.
    void DrawRow(const platform::DrawItemInfo& item);

private:
    void Run();
    void UseResult(size_t row);
    using Transfer = std::function<void(net::WebClient&, net::ProgressSink&)>;
    void RunTransfer(Transfer transfer);
    void StartSearchWorker(catalogue::SearchRequest request) override;
    void StartDownloadWorker(catalogue::DownloadTask task) override;
    void ResultsChanged() override;
    void StatusChanged() override;
    void RowChanged(size_t row) override;
    void LoadThumbnail(size_t row) override;
    bool IsRowVisible(size_t row) const override;

    const ui::PaneContext* m_context = nullptr;
    ui::ViewState* m_view = nullptr;
    SearchSurroundings* m_around = nullptr;
    platform::Rect m_barRedraw;
    platform::EditBox m_box;
    CSearchListCtrl m_results;
    CSkinButton m_clear;
    CSkinButton m_search;
    CSkinButton m_back;
    std::unique_ptr<catalogue::SearchModel> m_model;
    std::map<size_t, preview::Picture> m_thumbnails; // the previews of the rows read so far
    bool m_tabShown = false;
};
