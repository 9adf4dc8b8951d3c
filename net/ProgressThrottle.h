#pragma once

#include <chrono>
#include <functional>

namespace net {

// Lets a progress post through when more than an interval has passed since the start or the
// previous post. The clock is injectable so tests need not wait.
class ProgressThrottle {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ProgressThrottle(
        std::chrono::milliseconds interval,
        Clock clock = [] { return std::chrono::steady_clock::now(); });

    // True when strictly more than the interval has passed; then the interval restarts.
    bool Due();

private:
    std::chrono::milliseconds m_interval;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_last;
};

} // namespace net
