#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <optional>
#include <vector>

namespace ui {

// A message a list posts to its parent.
struct ViewNotice {
    std::uint32_t message = 0;
    std::uintptr_t code = 0;
    std::intptr_t index = 0;
    friend bool operator==(const ViewNotice&, const ViewNotice&) = default;
};

// What the thumbnail list knows of its items, without a window: the drawing paths, which items
// hold their drawing's own preview, which own cells are kept in memory, and the notices that
// mouse gestures and display requests turn into. Each SetPaths starts a new generation.
//
// Own cells are kept for at most residentLimit items; beyond that the cells shown least recently
// are released, and an item whose cell was released is built again when it comes back into view.
// Items without a preview of their own share one default cell and cost nothing.
class ThumbnailListModel {
public:
    explicit ThumbnailListModel(std::size_t residentLimit = 4096) : m_limit(residentLimit) {}

    // Replaces the items: every item starts without a cell (flag 0).
    void SetPaths(std::vector<std::filesystem::path> paths);
    int Count() const { return int(m_paths.size()); }
    // The path of item index; an empty path outside the items.
    const std::filesystem::path& PathAt(int index) const;
    // 1 when the item's cell holds the drawing's own preview, else 0 (also outside the items).
    int PreviewFlag(int index) const;
    // How many items keep an own cell in memory.
    std::size_t ResidentCells() const { return m_lru.size(); }
    void SetResidentLimit(std::size_t limit) { m_limit = limit; }

    // The items from..to (inclusive, clipped to the items and below limit) whose cell must be
    // built now: those without an own preview, and those whose own cell was released. Every
    // item in the range counts as just shown.
    std::vector<int> ItemsToBuild(int from, int to, int limit);
    // Records the cell built for index: the drawing's own preview (flag 1) or the default cell
    // (flag 0). Returns the items whose own cells are to be released now (never index).
    std::vector<int> CellBuilt(int index, bool ownPreview);

    // A left press on item hit (-1: none): the selection notice and its second notice.
    std::vector<ViewNotice> Press(int hit) const;
    // A left double-click on item hit: 4 on its label, 3 elsewhere on it; nothing off items.
    std::optional<ViewNotice> DoubleClick(int hit, bool onLabel) const;
    // A right press on item hit: the block menu notice, only once the drawing's preview was read.
    std::optional<ViewNotice> RightPress(int hit) const;
    // The list asks for item index's text or image: a missing-file notice when its file does not
    // exist; nothing outside the items.
    std::optional<ViewNotice> DisplayRequested(int index, bool fileExists) const;

private:
    void Touch(int index);
    void Forget(int index);

    std::vector<std::filesystem::path> m_paths;
    std::vector<std::int32_t> m_flags;
    // Items holding an own cell, most recently shown first.
    std::list<int> m_lru;
    std::vector<std::list<int>::iterator> m_where;
    std::vector<bool> m_resident;
    std::size_t m_limit;
};

} // namespace ui
