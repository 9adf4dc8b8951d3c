#pragma once

#include <string>

#include "platform/Geometry.h"

namespace platform {
class Canvas;
class Image;
} // namespace platform

namespace preview {
struct Picture;
}

namespace ui {

// What one row of the search result list shows, copied from its result by the list's owner.
struct SearchRowLook {
    bool selected = false;
    // The result's preview as read from its file; the default thumbnail when null.
    const preview::Picture* thumbnail = nullptr;
    std::u16string name; // the file name, extension included
    std::u16string gallery;
    std::u16string category;
    std::u16string mark; // the searched text, marked in the name and the place
    int status = 0;      // the result's download status, 0..5
    bool prefetch = false;
    int progress = 0;    // percent of a download the user asked for
    int hoverButton = 0; // 1 or 2 when the pointer is on that button of this row, else 0
    // The sprite sheet for the failure picture; the skin's sheet of the current image set when
    // null.
    const platform::Image* sprites = nullptr;
};

// Paints a whole row of the search result list into row (pixels of canvas) at the current scale:
// its background, the thumbnail cell, the name and place with the search text marked, and the
// buttons or the download state at its right.
void PaintSearchRow(platform::Canvas& canvas, const platform::Rect& row, const SearchRowLook& look);

} // namespace ui
