#pragma once

#include <functional>

namespace testsupport {

// Handles the window system's events until done() holds; false when it did not within timeoutMs
// (a guard against hanging, not a timing). done() is looked at between rounds of events.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

} // namespace testsupport
