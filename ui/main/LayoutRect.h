#pragma once

#include "platform/Geometry.h"
#include "ui/main/MainLayout.h"

namespace ui {

// A place of the main window's layout as a window rectangle.
inline platform::Rect ToRect(const PixelRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace ui
