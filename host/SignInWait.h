#pragma once

#include "base/TimerService.h"

#include <functional>

namespace host {

class HostSession;

// The wait for the host's answer to a sign-in or feedback request: a timer of 800 ms that, while
// the user id is still -2 and the host window exists, posts the reminder (1128 code 14) on every
// third tick, and ends the wait as soon as either no longer holds.
class SignInWait {
public:
    static constexpr unsigned kTimerId = 1001;
    static constexpr unsigned kIntervalMs = 800;
    static constexpr unsigned kTicksPerReminder = 3;

    // onEnd runs once, from the tick that finds the wait over.
    SignInWait(HostSession& session, base::TimerService& timers, std::function<void()> onEnd);
    ~SignInWait();
    SignInWait(const SignInWait&) = delete;
    SignInWait& operator=(const SignInWait&) = delete;

    void Start();
    // One timer tick; false once the wait is over (the timer is then stopped).
    bool Tick();
    bool Running() const;

private:
    HostSession& m_session;
    base::TimerService& m_timers;
    std::function<void()> m_onEnd;
    unsigned m_ticks = 0;
};

} // namespace host
