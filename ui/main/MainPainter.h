#pragma once

#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "ui/controls/MarkedTextDraw.h"

namespace platform {
class Canvas;
class Image;
} // namespace platform

namespace ui {

// Everything the main window's painting reads, copied from the window's members before a paint.
// The numbers are the ones the window's messages carry.
struct MainPaintState {
    bool searchTab = false;
    // The selected category row: 0 recently used, 1 favorites, 2 and above galleries, -1 none.
    int selectedRow = -1;
    bool thumbnailListShown = false;
    // The favorites display: 0 local and cloud differ, 1 loading, 2 synchronising, 3 loading
    // failed, 4 synchronising failed, -1 empty; any other value shows nothing.
    int favoritesStatus = -1;

    // The whole-library search: 0 idle, 1 running, 2 network failure, others nothing found.
    int searchState = 0;
    int resultCount = 0;
    // A search ran since the search tab was entered.
    bool searchRan = false;

    // The gallery package job: result 0 none, 1 running, 2 finished, 3 failed. Pending while its
    // job list is not empty; first download or update chooses the wording.
    int jobResult = 0;
    bool jobPending = false;
    bool firstDownload = true;
    bool jobInProgress = false;
    bool updateAvailable = false;

    bool blockSelected = false;
    std::u16string blockName;

    // The selected category row's text, for the update notice, and whether the row exists.
    bool selectedRowValid = false;
    std::u16string selectedRowText;

    // The sprite sheet to draw from; the skin's sheet of the current image set when null.
    const platform::Image* sprites = nullptr;
};

// Paints the whole client area of client pixels: frame and title, the search box or the search
// entry with the recently-used heading, the picture and text of an empty list area, and the status
// line. Positions are layout units at the current scale factor.
void PaintMain(platform::Canvas& canvas, platform::Size client, const MainPaintState& state);

// Paints one row of the category list into rowRect: white, the row's icon (recently used,
// favorites, or a gallery's by its badge: 0 current, 1 update available, 2 not downloaded) and the
// text, bold and accent blue when selected, bold when under the pointer. sprites as in
// MainPaintState.
void PaintCategoryRow(platform::Canvas& canvas, const platform::Rect& rowRect, int rowIndex,
                      std::u16string_view text, int badge, bool selected, bool hovered,
                      const platform::Image* sprites = nullptr);

} // namespace ui
