#include "net/ProgressThrottle.h"

namespace net {

ProgressThrottle::ProgressThrottle(std::chrono::milliseconds interval, Clock clock)
    : m_interval(interval), m_clock(std::move(clock)), m_last(m_clock()) {}

bool ProgressThrottle::Due() {
    const auto now = m_clock();
    if (now - m_last <= m_interval)
        return false;
    m_last = now;
    return true;
}

} // namespace net
