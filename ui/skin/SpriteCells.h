#pragma once

// Every cell of the skin sprite sheet ("images" + scale suffix + ".png") that the windows draw,
// in sprite units. A cell's pixels are trunc(image scale x unit) for each coordinate by itself.
// Plain C++: the windows, the generator and its check share this table without Qt.

#include <array>
#include <cstddef>
#include <string_view>

namespace skin {

// What stands to the right of a cell (the rectangle of the same size starting at its right edge).
enum class Neighbour {
    None,     // nothing: the cell is drawn as it is
    Hover,    // the hover or highlighted picture of a skinned button or row icon
    Disabled, // the disabled picture: tool buttons show their right neighbour while disabled
};

enum class SpriteId {
    RecentEmpty,
    FavoritesEmpty,
    SearchNoMatch,
    NoBlocks,
    GalleriesFailed,
    NetworkBroken,
    Loading,
    SyncQuestion,
    ClearSearch,
    SearchIcon,
    AddBlock,
    NewFolder,
    DeleteBlock,
    ShareFavorites,
    Success,
    Warning,
    CheckHover,
    RecentRow,
    FavoritesRow,
    Message,
    GalleryRow,
    Close,
    UpdateBadge,
    NotDownloaded,
    Statistics,
    ManageGalleries,
};

struct SpriteCell {
    SpriteId id;
    int x;
    int y;
    int size; // the cell is size x size sprite units
    Neighbour neighbour;
    // The cell whose picture these pixels belong to; differs from id only where two names point
    // at nearly the same place in the sheet and share one picture.
    SpriteId drawnAs;
    std::string_view depicts;
    std::string_view usedBy;
};

inline constexpr std::array kSpriteCells = [] {
    using enum SpriteId;
    using enum Neighbour;
    return std::array{
        // The 70 x 70 state pictures of the empty list area and of the failed gallery dialog.
        SpriteCell{RecentEmpty, 0, 0, 70, None, RecentEmpty, "clock over an empty tray",
                   "recently used row with nothing in it"},
        SpriteCell{FavoritesEmpty, 70, 0, 70, None, FavoritesEmpty, "empty box with a star",
                   "favorites row, status -1 (favorites are empty)"},
        SpriteCell{SearchNoMatch, 140, 0, 70, None, SearchNoMatch, "magnifier with a cross",
                   "search tab: before the first search and when nothing matched"},
        SpriteCell{NoBlocks, 210, 0, 70, None, NoBlocks, "empty open box",
                   "gallery row whose thumbnail list is empty (no blocks yet)"},
        SpriteCell{GalleriesFailed, 363, 0, 70, None, NetworkBroken, "cloud struck through",
                   "gallery selection dialog when the catalogue cannot be fetched"},
        SpriteCell{NetworkBroken, 364, 0, 70, None, NetworkBroken, "cloud struck through",
                   "search network failure; favorites status 3 and 4 (loading or sync failed)"},
        SpriteCell{Loading, 434, 0, 70, None, Loading, "ring of dots fading round",
                   "search running; favorites status 1 and 2 (loading, synchronising)"},
        SpriteCell{SyncQuestion, 552, 0, 70, None, SyncQuestion, "cloud with a question mark",
                   "favorites status 0: replace the cloud data with the local favorites?"},
        // 14-unit icons.
        SpriteCell{ClearSearch, 0, 72, 14, Hover, ClearSearch, "cross in a grey disc",
                   "button 2200 (kind 2) that clears the search box"},
        SpriteCell{SearchIcon, 28, 72, 14, None, SearchIcon, "magnifier",
                   "search entry and search box of the main window"},
        SpriteCell{AddBlock, 44, 72, 14, Disabled, AddBlock, "plus in a square",
                   "favorites tool button 2100 (kind 4) \"添加图块\""},
        SpriteCell{NewFolder, 72, 72, 14, Disabled, NewFolder, "folder with a plus",
                   "favorites tool button 2101 (kind 4) \"新建文件夹\""},
        SpriteCell{DeleteBlock, 100, 72, 14, Disabled, DeleteBlock, "waste bin",
                   "favorites tool button 2102 (kind 4) \"删除图块\", created disabled"},
        SpriteCell{ShareFavorites, 128, 72, 14, Disabled, ShareFavorites, "three linked nodes",
                   "favorites tool button 2103 (kind 4) \"分享收藏\""},
        SpriteCell{Success, 158, 72, 14, None, Success, "white tick on a blue disc",
                   "download or update complete; share succeeded; selected gallery tile badge"},
        SpriteCell{Warning, 172, 72, 14, None, Warning, "white exclamation mark on a red disc",
                   "download or update failed; search row download failed; share failed"},
        SpriteCell{CheckHover, 186, 72, 14, None, CheckHover, "white tick on a dark blue disc",
                   "badge of a selected gallery tile under the pointer"},
        // 16-unit icons.
        SpriteCell{RecentRow, 0, 88, 16, Hover, RecentRow, "clock", "category row 0 \"最近使用\""},
        SpriteCell{FavoritesRow, 32, 88, 16, Hover, FavoritesRow, "star",
                   "category row 1 \"我的收藏\""},
        SpriteCell{Message, 64, 88, 16, Hover, Message, "speech bubble",
                   "title bar button 2153 (kind 11) \"留言\""},
        SpriteCell{GalleryRow, 96, 88, 16, Hover, GalleryRow, "folder",
                   "gallery row of the category list, badge 0"},
        SpriteCell{Close, 160, 88, 16, Hover, Close, "cross",
                   "close button 1000 (kind 3) and the close box of every dialog"},
        SpriteCell{UpdateBadge, 224, 88, 16, Hover, UpdateBadge, "two circling arrows",
                   "gallery row badge 1, the status line's update notice, kind 1 variant 1"},
        SpriteCell{NotDownloaded, 256, 88, 16, Hover, NotDownloaded, "arrow down into a tray",
                   "gallery row badge 2 (not downloaded), kind 1 variant 2"},
        SpriteCell{Statistics, 288, 88, 16, Hover, Statistics, "bar chart",
                   "title bar button 2154 (kind 11) \"统计\""},
        SpriteCell{ManageGalleries, 320, 88, 16, None, ManageGalleries, "white grid of four tiles",
                   "button 2002 (kind 12) \"管理图库\", drawn on its blue fill"},
    };
}();

// The sheet's size in sprite units: every cell and right neighbour lies inside it.
inline constexpr int kSheetWidth = 640;
inline constexpr int kSheetHeight = 104;

// Width of a cell together with its right neighbour, in sprite units.
constexpr int FootprintWidth(const SpriteCell& c) {
    return c.neighbour == Neighbour::None ? c.size : 2 * c.size;
}

// Finds a cell by id; nullptr when the table has none.
constexpr const SpriteCell* FindCell(SpriteId id) {
    for (const auto& c : kSpriteCells)
        if (c.id == id)
            return &c;
    return nullptr;
}

namespace detail {

constexpr bool Overlap(const SpriteCell& a, const SpriteCell& b) {
    return a.x < b.x + FootprintWidth(b) && b.x < a.x + FootprintWidth(a) && a.y < b.y + b.size &&
           b.y < a.y + a.size;
}

// Cells and their neighbours never share pixels, unless one is drawn as the other.
constexpr bool CellsApart() {
    for (std::size_t i = 0; i < kSpriteCells.size(); ++i) {
        for (std::size_t j = i + 1; j < kSpriteCells.size(); ++j) {
            const auto& a = kSpriteCells[i];
            const auto& b = kSpriteCells[j];
            if (a.drawnAs != b.drawnAs && Overlap(a, b))
                return false;
        }
    }
    return true;
}

constexpr bool CellsInsideSheet() {
    for (const auto& c : kSpriteCells)
        if (c.x < 0 || c.y < 0 || c.x + FootprintWidth(c) > kSheetWidth ||
            c.y + c.size > kSheetHeight)
            return false;
    return true;
}

} // namespace detail

static_assert(detail::CellsApart(), "two sprite cells share pixels");
static_assert(detail::CellsInsideSheet(), "a sprite cell lies outside the sheet");

} // namespace skin
