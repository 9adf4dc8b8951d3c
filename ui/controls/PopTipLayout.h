#pragma once

#include "platform/Geometry.h"

namespace ui {

// What a pop-up shows: buttons at all, one or two of them, one or two lines of message.
struct PopTipShape {
    bool showButtons = true;
    bool twoButtons = false;
    bool twoLines = false;
};

// The pixel rectangles of the pop-up at a layout scale. A button that is not shown has an empty
// rectangle.
struct PopTipLayout {
    platform::Size window;
    platform::Rect closeBox;
    platform::Rect firstButton;
    platform::Rect secondButton;
    platform::Rect titleStrip;
    platform::Rect title;
    platform::Rect line1;
    platform::Rect line2; // empty for a one-line message
};

PopTipLayout LayOutPopTip(const PopTipShape& shape, float scale);

// The close box's normal picture in the sprite sheet, in sprite units (its hover picture lies to
// its right).
inline constexpr platform::Rect kCloseBoxSprite{160, 88, 176, 104};

} // namespace ui
