#include "base/FakeTimerService.h"

#include <algorithm>

namespace base {

void FakeTimerService::Start(const void* owner, unsigned id, unsigned ms, Callback callback) {
    unsigned period = std::max(ms, 1u);
    m_timers[{owner, id}] = Entry{period, m_now + period, m_sequence++, std::move(callback)};
}

bool FakeTimerService::Stop(const void* owner, unsigned id) {
    return m_timers.erase({owner, id}) > 0;
}

void FakeTimerService::StopAll(const void* owner) {
    std::erase_if(
        m_timers, [owner](const auto& item) { return item.first.first == owner; });
}

bool FakeTimerService::IsRunning(const void* owner, unsigned id) const {
    return m_timers.count({owner, id}) > 0;
}

void FakeTimerService::Advance(std::uint64_t ms) {
    const std::uint64_t target = m_now + ms;
    for (;;) {
        // The next timer to fire is searched afresh each time: a callback may have started,
        // restarted or stopped any timer.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due > target)
                continue;
            if (next == m_timers.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.sequence < next->second.sequence))
                next = it;
        }
        if (next == m_timers.end())
            break;
        m_now = next->second.due;
        if (m_clock)
            m_clock->Set(m_now);
        next->second.due += next->second.period;
        next->second.sequence = m_sequence++;
        Callback callback = next->second.callback;
        callback();
    }
    m_now = target;
    if (m_clock)
        m_clock->Set(m_now);
}

} // namespace base
