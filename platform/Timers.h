#pragma once

#include "base/TimerService.h"

namespace platform {

// The process-wide timer service: real Qt timers unless a test put another in place.
base::TimerService& Timers();
// Puts service in place of the real one (nullptr restores it). It must outlive its use.
void SetTimerServiceForTests(base::TimerService* service);

} // namespace platform
