#include "ui/controls/PopTipLayout.h"

#include "ui/controls/LayoutUnits.h"

namespace ui {

namespace {

using Units = LayoutUnits;

constexpr int kWidth = 347;
constexpr int kHeight = 183;

} // namespace

PopTipLayout LayOutPopTip(const PopTipShape& shape, float scale) {
    Units u{scale};
    PopTipLayout layout;
    layout.window = {u(kWidth), u(kHeight)};
    layout.closeBox = u.At(kWidth - 24, 7, 16, 16);
    if (shape.showButtons && shape.twoButtons) {
        layout.firstButton = u.At(74, 138, 80, 24);
        layout.secondButton = u.At(184, 138, 80, 24);
    } else if (shape.showButtons) {
        // Centred: half of the width less the button, taken from the scaled width.
        int left = u(267) / 2;
        int top = u(138);
        layout.firstButton = {left, top, left + u(80), top + u(24)};
    }
    layout.titleStrip = {1, 1, layout.window.cx - 1, 1 + u(29)};
    layout.title = u.Edges(8, 6, 104, 26);
    if (shape.twoLines) {
        layout.line1 = u.Edges(0, 64, kWidth, 84);
        layout.line2 = u.Edges(0, 88, kWidth, 108);
    } else {
        layout.line1 = u.Edges(0, 76, kWidth, 96);
    }
    return layout;
}

} // namespace ui
