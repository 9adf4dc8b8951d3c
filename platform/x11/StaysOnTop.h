#pragma once

#include <cstdint>

#include <xcb/xcb.h>

namespace x11 {

// Asks the window manager to keep window above others, or no longer to, the way the desktop's
// window-state convention says: a mapped window's state is changed by a message to the root
// window, an unmapped window's by its _NET_WM_STATE property, which the manager reads when the
// window is mapped. The window itself stays as it is (its id does not change). Flushes.
void SetStaysOnTop(xcb_connection_t* connection, std::uint32_t window, bool above);

} // namespace x11
