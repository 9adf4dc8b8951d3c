#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "catalogue/SearchModel.h"
#include "platform/EditBox.h"
#include "platform/ListView.h"
#include "preview/Picture.h"
#include "ui/controls/CSearchListCtrl.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"

namespace platform {
class WorkerJobs;
}

// The search tab ("全库搜索"): the search box with its clear, search and back buttons, the list of
// results, and the search model behind them, whose workers this pane starts and whose rows it
// draws. Hidden outside the search tab.
class SearchPane : private catalogue::SearchHost {
public:
    static constexpr unsigned kBoxId = 3000;
    static constexpr unsigned kResultListId = 1007;
    static constexpr unsigned kClearId = 2200;
    static constexpr unsigned kSearchId = 2201;
    static constexpr unsigned kBackId = 2202;

    SearchPane();
    ~SearchPane() override;

    // workers run the search and download jobs; the model reads the service at serviceRoot.
    void Create(platform::Window& parent, const ui::MainLayout& layout,
                platform::WorkerJobs& workers, std::u16string serviceRoot);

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

    catalogue::SearchModel& Model() { return *m_model; }
    const catalogue::SearchModel& Model() const { return *m_model; }
    // Draws one result row for the list, which asks its parent for every row.
    void DrawRow(const platform::DrawItemInfo& item);

private:
    void StartSearchWorker(catalogue::SearchRequest request) override;
    void StartDownloadWorker(catalogue::DownloadTask task) override;
    void ResultsChanged() override;
    void StatusChanged() override;
    void RowChanged(size_t row) override;
    void LoadThumbnail(size_t row) override;
    bool IsRowVisible(size_t row) const override;

    platform::Window* m_parent = nullptr;
    platform::WorkerJobs* m_workers = nullptr;
    platform::EditBox m_box;
    CSearchListCtrl m_results;
    CSkinButton m_clear;
    CSkinButton m_search;
    CSkinButton m_back;
    std::unique_ptr<catalogue::SearchModel> m_model;
    std::map<size_t, preview::Picture> m_thumbnails; // the previews of the rows read so far
    bool m_tabShown = false;
};
