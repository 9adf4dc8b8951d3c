#pragma once

#include <cstdint>

namespace platform {

// A window handle. Top-level windows on X11 use their X window id, so another process (the host)
// can address them; 0 is no window.
using WindowHandle = std::uint32_t;

// Message parameters. The host protocol carries 32-bit values; inside the process a parameter may
// hold a pointer-sized value.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

} // namespace platform
