#pragma once

#include <cstdint>

#include "base/WindowHandle.h"

namespace platform {

using base::WindowHandle;

// Message parameters. The host protocol carries 32-bit values; inside the process a parameter may
// hold a pointer-sized value.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

} // namespace platform
