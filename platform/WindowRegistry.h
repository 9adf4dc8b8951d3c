#pragma once

#include "platform/WindowHandle.h"

// The process-wide map from handles to live windows. Thread-safe; a handle is live from Register
// until Unregister.
namespace platform {

class Window;

namespace detail {

// Records window under preferred (its X window id) or, when preferred is 0, under a fresh
// process-unique number, and returns the handle used.
WindowHandle RegisterWindow(Window* window, WindowHandle preferred);
void UnregisterWindow(WindowHandle handle);
// The live window with this handle, or nullptr.
Window* LookupWindow(WindowHandle handle);

} // namespace detail
} // namespace platform
