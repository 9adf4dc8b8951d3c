#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace platform {

// Milliseconds since some fixed moment; only differences mean anything.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t NowMs() const = 0;
};

// The steady clock of the machine.
class SteadyClock : public Clock {
public:
    std::uint64_t NowMs() const override;
};

// A clock that moves only when told to.
class FakeClock : public Clock {
public:
    std::uint64_t NowMs() const override { return m_now; }
    void Advance(std::uint64_t ms) { m_now += ms; }
    void Set(std::uint64_t ms) { m_now = ms; }

private:
    std::uint64_t m_now = 0;
};

// The process-wide clock: the steady clock unless a test put another in place.
const Clock& CurrentClock();
// Puts clock in place of the steady clock (nullptr restores it). The clock must outlive its use.
void SetClockForTests(const Clock* clock);

// Periodic timers keyed by (owner, id), behind Window::SetTimer. Used on the GUI thread only.
class TimerService {
public:
    using Callback = std::function<void()>;
    virtual ~TimerService() = default;

    // Starts the timer (owner, id) firing every ms milliseconds (0 counts as 1); a running timer
    // with the same key is replaced, so its old period and callback are gone.
    virtual void Start(const void* owner, unsigned id, unsigned ms, Callback callback) = 0;
    // Stops the timer; false when it was not running.
    virtual bool Stop(const void* owner, unsigned id) = 0;
    // Stops every timer of owner.
    virtual void StopAll(const void* owner) = 0;
    virtual bool IsRunning(const void* owner, unsigned id) const = 0;
};

// The process-wide timer service: real Qt timers unless a test put another in place.
TimerService& Timers();
// Puts service in place of the real one (nullptr restores it). It must outlive its use.
void SetTimerServiceForTests(TimerService* service);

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

} // namespace platform
