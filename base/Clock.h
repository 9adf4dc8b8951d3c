#pragma once

#include <cstdint>

namespace base {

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

} // namespace base
