#include "ui/favorites/CollectDlgLayout.h"

#include "ui/controls/LayoutUnits.h"

#include <algorithm>

namespace ui {

namespace {

using Units = LayoutUnits;

constexpr int kWidth = 400;
constexpr int kHeight = 200;

} // namespace

CollectDlgLayout LayOutCollectDlg(float scale, int headerWidth) {
    Units u{scale};
    CollectDlgLayout layout;
    layout.window = {u(kWidth), u(kHeight)};
    layout.titleStrip = {1, 1, layout.window.cx - 1, 1 + u(29)};
    layout.title = u.Edges(8, 6, 104, 26);
    layout.dragBandBottom = u(31);
    layout.thumbnail = u.At(21, 51, 80, 80);
    layout.nameLabel = u.Edges(116, 60, 200, 80);
    layout.nameFrame = u.Edges(164, 59, 379, 83);
    layout.nameField = u.At(165, 60, 213, 22);
    // The box starts where the header text's estimate ends and is 98 units wide. It never
    // reaches past the name frame's right edge, though: where the text is too wide for that, the
    // box gives up width first, down to 70 units, and only then moves left, so the header stays
    // whole as long as it can. The header ends at the box.
    const int frameRight = u(379);
    const int boxLeft = std::min(u(116) + headerWidth, frameRight - u(70));
    const int boxRight = std::min(boxLeft + u(98), frameRight);
    layout.header = {u(116), u(103), boxLeft, u(123)};
    layout.folderBox = {boxLeft, u(100), boxRight, u(124)};
    // The name from 11 units into the box to 18 units before its end, where the triangle sits.
    layout.folderText = {boxLeft + u(127) - u(116), u(100), boxRight - u(18), u(124)};
    const int tipLeft = boxRight - u(16);
    const int tipTop = u(110);
    layout.triangle = {platform::Point{tipLeft, tipTop}, platform::Point{tipLeft + u(8), tipTop},
                       platform::Point{tipLeft + u(4), tipTop + u(4)}};
    layout.okButton = u.At(105, 155, 80, 24);
    layout.cancelButton = u.At(215, 155, 80, 24);
    layout.closeBox = u.At(kWidth - 21, 12, 16, 16);
    return layout;
}

} // namespace ui
