#pragma once

#include "host/HostLink.h"

#include <memory>

namespace x11 {

// The host link for the running application: over X11 when the Qt platform is "xcb", else an
// in-process stand-in (no host can reach it). Call after the QGuiApplication exists.
std::unique_ptr<host::HostLink> CreateHostLink();

} // namespace x11
