#pragma once

#include "platform/hostlink/HostLink.h"

#include <memory>

namespace hostlink {

// The host link for the running application: over X11 when the Qt platform is "xcb", else an
// in-process stand-in (no host can reach it). Call after the QGuiApplication exists.
std::unique_ptr<HostLink> CreateHostLink();

} // namespace hostlink
