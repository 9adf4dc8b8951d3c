#pragma once

#include "base/Clock.h"
#include "base/TimerService.h"

#include <cstdint>
#include <map>
#include <utility>

namespace base {

// Timers that fire only when a test advances time; no thread, no sleeping.
class FakeTimerService : public TimerService {
public:
    // When clock is given, Advance moves it to each firing time, so callbacks see their own time.
    explicit FakeTimerService(FakeClock* clock = nullptr) : m_clock(clock) {}

    void Start(const void* owner, unsigned id, unsigned ms, Callback callback) override;
    bool Stop(const void* owner, unsigned id) override;
    void StopAll(const void* owner) override;
    bool IsRunning(const void* owner, unsigned id) const override;

    // Moves time forward by ms, firing every timer that falls due, in order of due time (ties in
    // the order they were started). A timer due several times in the span fires several times.
    // Callbacks may start and stop timers.
    void Advance(std::uint64_t ms);
    std::uint64_t NowMs() const { return m_now; }

private:
    using Key = std::pair<const void*, unsigned>;
    struct Entry {
        unsigned period;
        std::uint64_t due;
        std::uint64_t sequence;
        Callback callback;
    };
    std::map<Key, Entry> m_timers;
    std::uint64_t m_now = 0;
    std::uint64_t m_sequence = 0;
    FakeClock* m_clock;
};

} // namespace base
