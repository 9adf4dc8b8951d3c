#pragma once

#include <string>
#include <string_view>

#include "platform/Geometry.h"

// The parts of a search result row that need no drawing: the texts it shows, where its pieces
// lie, which button the pointer is on and how far the progress bar is filled. Places are pixels
// relative to the row's top-left corner: layout units times the scale, each truncated.
namespace ui {

// A result row is 61 layout units high.
inline constexpr int kSearchRowUnits = 61;

struct SearchRowLayout {
    platform::Rect thumbnail;    // the 90 x 60 thumbnail cell at the row's corner
    platform::Rect name;         // the block's name
    platform::Rect place;        // gallery > category
    platform::Rect doubleClick;  // where a double-click uses the block
    platform::Rect firstButton;  // "收藏"
    platform::Rect secondButton; // "使用"
    platform::Rect prefetchUse;  // "使用" of a background download
    platform::Rect downloadText; // "正在下载"
    platform::Rect progressBar;  // beside "正在下载"
    platform::Rect warning;      // the failure picture
    platform::Rect failureText;  // "下载失败，检查网络"
    int selectionInset = 0;      // the selected background leaves this much free left and right
    platform::Size progressCorner;
    int progressMinimum = 0; // the narrowest filled part of the progress bar
};

SearchRowLayout LayOutSearchRow(float scale);

// What stands at the right of a row.
enum class SearchRowRight {
    CollectAndUse, // "收藏" and "使用": the block is installed (0) or was fetched (4)
    UseOnly,       // "使用": the block is collected (1) or (5)
    PrefetchUse,   // "使用" moved left: a background download is under way
    Downloading,   // "正在下载" and the progress bar
    Failed,        // the warning picture and "下载失败，检查网络"
    Nothing,       // a status outside 0..5
};

SearchRowRight RightSideFor(int status, bool prefetch);

// The name shown for a result: its file name without a final ".dwg", whatever its case.
std::u16string_view ShownName(std::u16string_view name);
// The part of a category shown after the gallery: what follows the first "..", or the whole
// category when it has none.
std::u16string_view ShownCategory(std::u16string_view category);
// "gallery>category" with the category shortened as ShownCategory does.
std::u16string PlaceText(std::u16string_view gallery, std::u16string_view category);

// The button of a row at point (relative to the row): 1 in the first area, 2 in the second,
// otherwise 0. Each area's right and bottom edges lie outside it.
int SearchRowButtonAt(platform::Point point, const SearchRowLayout& layout);

// The filled width of a progress bar barWidth wide at percent (clamped to 0..100): that share of
// the width, at least minimum and never more than the bar.
int ProgressFillWidth(int barWidth, int percent, int minimum);

} // namespace ui
