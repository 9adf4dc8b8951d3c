#pragma once

#include <cstdint>

// The private messages that the lists and buttons post to their parent window, and the one the
// main window posts to the thumbnail list. Numbers are the classic user-message base plus n.
namespace ui {

inline constexpr std::uint32_t kMsgViewEvent = 1024 + 1500;      // wparam: a ViewEvent code
inline constexpr std::uint32_t kMsgFavoritesEvent = 1024 + 1501; // wparam: a FavoritesEvent code
inline constexpr std::uint32_t kMsgRedrawItem = 1024 + 1200;     // wparam 1: redraw item lparam

// The view events the controls send (lparam an item, row or button).
enum ViewEvent : std::uint32_t {
    kViewSelect = 1,             // a thumbnail was pressed
    kViewRenameFolder = 2,       // a category tab was double-clicked
    kViewActivate = 3,           // a thumbnail's picture was double-clicked
    kViewRenameBlock = 4,        // a thumbnail's label was double-clicked
    kViewResultShown = 9,        // a search result row is about to be painted
    kViewResultCollect = 10,     // "收藏" of a search result row was pressed
    kViewResultUse = 11,         // "使用" of a result row was pressed, or the row double-clicked
    kViewResultDisplay = 18,     // a search result row was asked for display
    kViewCategorySwitch = 21,    // a category row was pressed
    kViewOpenAdvertisement = 22, // second notice of a thumbnail press
};

// The favorites events the controls send (lparam an item or button).
enum FavoritesEvent : std::uint32_t {
    kFavoritesFileMissing = 0,   // the thumbnail list shows an item whose file is not on disk
    kFavoritesStatusShown = 4,   // show the status widgets that the favorites status asks for
    kFavoritesStatus = 5,        // lparam: the new favorites status
    kFavoritesBlockMenu = 8,     // a thumbnail with its own preview was right-pressed
    kFavoritesFolderMenu = 9,    // a category tab was right-pressed
    kFavoritesDeleteFolder = 10, // the folder menu's "删除" (lparam the folder button)
    kFavoritesMoveBlock = 11,    // the block menu's "移动" (lparam the item)
};

} // namespace ui
