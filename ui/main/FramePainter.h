#pragma once

#include "platform/Geometry.h"

namespace platform {
class Canvas;
}

namespace ui {

// The height in pixels of the title bar and of the status bar.
int BarHeight();

// Paints what the main window shows on every repaint before its content: the white client with
// its grey frame, the title bar with the product name and the shortcut hint, the separator
// before the title buttons, and the empty status bar. client is the client size in pixels.
void PaintFrameAndTitle(platform::Canvas& canvas, platform::Size client);

} // namespace ui
