#include "base/Clock.h"

#include <atomic>
#include <chrono>

namespace base {

namespace {

std::atomic<const Clock*> g_clock{nullptr};

} // namespace

std::uint64_t SteadyClock::NowMs() const {
    using namespace std::chrono;
    return std::uint64_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

const Clock& CurrentClock() {
    static const SteadyClock steady;
    const Clock* clock = g_clock.load();
    return clock ? *clock : steady;
}

void SetClockForTests(const Clock* clock) {
    g_clock.store(clock);
}

} // namespace base
