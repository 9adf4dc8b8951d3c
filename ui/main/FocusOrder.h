#pragma once

#include <initializer_list>

#include "platform/Geometry.h"

namespace platform {
class Window;
}

namespace ui {

// Tab and Shift+Tab: moves the focus to the next (or previous) of stops, round and round. Null
// and hidden stops are passed over; with none focused the first (or last) takes the focus.
void MoveFocusAmong(std::initializer_list<platform::Window*> stops, bool forward);

// The mouse-move rule of the main window: the first of lists that is visible, lies under the
// pointer (screen coordinates) and has not the focus takes it, so the wheel scrolls the list
// under the pointer.
void FocusListUnderPointer(std::initializer_list<platform::Window*> lists, platform::Point screen);

} // namespace ui
