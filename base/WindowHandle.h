#pragma once

#include <cstdint>

namespace base {

// A window handle. Top-level windows on X11 use their X window id, so another process (the host)
// can address them; 0 is no window.
using WindowHandle = std::uint32_t;

} // namespace base
