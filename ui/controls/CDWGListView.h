#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/MessageTable.h"
#include "platform/WorkerJobs.h"
#include "preview/LabelFit.h"
#include "ui/controls/AdSource.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CScrolledListView.h"
#include "ui/controls/ThumbnailListModel.h"
#include "ui/controls/ThumbnailReader.h"
#include "ui/controls/ThumbnailRequests.h"

// The thumbnail list: one cell per drawing path, showing the preview picture stored in the
// drawing (a default picture while the file is missing or has none, or while it is being read)
// and a label made from the file name. Cells are read on worker threads, at most two at once,
// only for the items about to show, once per item and generation, the screen shown last first;
// labels are drawn on the window's thread. Every mouse gesture on an item is posted to the parent
// (selection 1 and 22, activation 3, rename 4, block menu 2525/8) and so is each display of an item
// whose file is missing (2525/0). The main window posts 2224 with wparam 1 to redraw one item.
class CDWGListView : public CScrolledListView {
public:
    // The own cells kept in memory: those of kScreensKept screens (a screen being the rows on show
    // and the one above and below), but no more than kDefaultCellBudget bytes of pixels and never
    // fewer than two screens. So a long list costs what a short one costs, and a screen of large
    // cells at a high rate is not multiplied by a count made for small ones. The cells shown
    // least recently go first and are built again when they come back into view.
    static constexpr std::size_t kScreensKept = 4;
    static constexpr std::size_t kDefaultCellBudget = std::size_t(32) << 20;

    CDWGListView();
    ~CDWGListView() override;

    // Creates the large-icon list (the main window uses id 2213) and attaches its skin, hidden
    // until the list has more items than it shows.
    bool Create(platform::Window* parent, const platform::Rect& rect, unsigned id);
    // Replaces the whole content: a new generation of blank cells, none selected.
    void SetPaths(std::vector<std::filesystem::path> paths);
    // Redraws item index (the label always comes from the file name); nothing beyond the items.
    void RefreshItem(int index, const std::u16string& text);
    // Who says whether item 0 is an advertisement (nullptr: never). Must outlive its use.
    void SetAdSource(AdSource* source) { m_adSource = source; }
    // Keeps the cells that fit in bytes instead (still never fewer than two screens).
    void SetCellBudget(std::size_t bytes);
    // Reads the cells with reader from now on (the drawings' own previews by default); cells
    // already read stay. An empty reader restores the default.
    void SetThumbnailReader(ThumbnailReader reader);
    // True while cells are queued or being read, those of rows that scrolled away included.
    bool ReadingCells() const { return !m_requests.Idle(); }
    // How many own cells the list keeps at most, from the budget and the cells on show.
    std::size_t ResidentLimit() const { return m_residentLimit; }

    const ui::ThumbnailListModel& Model() const { return m_model; }
    // The label of item index as the list shows it: the advertisement's name for an
    // advertisement at item 0, else the fitted file title.
    std::u16string LabelOf(int index);
    // Enter on the list: the selected item is activated as a double click on it would.
    void ActivateSelected() override;

    VELMORA_MESSAGE_TABLE(CDWGListView, CScrolledListView);

protected:
    std::u16string GetItemText(int index) override;
    void OnRowsAboutToShow(int from, int to) override;
    void OnItemPainted(platform::Canvas& canvas, int index, bool selected) override;
    void OnLButtonDown(platform::Point point) override;
    void OnLButtonDblClk(platform::Point point) override;
    void OnRButtonDown(platform::Point point) override;
    void OnSize(platform::Size size) override;

private:
    platform::LResult OnRedrawItem(platform::WParam wparam, platform::LParam lparam);
    platform::LResult OnWorkerDone(platform::WParam wparam, platform::LParam lparam);
    void Post(const std::optional<ui::ViewNotice>& notice);
    bool AdShown(AdTile& tile);
    void StartReads();
    void CellRead(const ui::CellRequest& request, const platform::Image& cell);
    const platform::Image& DefaultCell();
    preview::LabelMetrics Metrics() const;
    void PaintAdItem(platform::Canvas& canvas, int index, bool selected, const AdTile& tile);
    // The label of a selected item or of the advertisement, over the platform's drawing.
    void PaintLabel(platform::Canvas& canvas, int index, bool selected, const std::u16string& text);
    void UpdateResidentLimit();

    ui::ThumbnailListModel m_model;
    ui::ThumbnailRequests m_requests;
    ThumbnailReader m_reader = DrawingThumbnailReader();
    AdSource* m_adSource = nullptr;
    platform::Image m_defaultCell;
    std::optional<std::size_t> m_cellBudget;
    std::size_t m_residentLimit = 0;
    int m_lastFrom = 0;
    int m_lastTo = -1;
    bool m_hintDirty = true;
    CScrollBarEx m_skin;
    // Last, so that it goes first: its end waits for the reads still running, which hold only
    // copies, and drops their results.
    platform::WorkerJobs m_workers{*this};
};
