#include "host/SignInWait.h"

#include "host/HostProtocol.h"
#include "host/HostSession.h"

namespace host {

SignInWait::SignInWait(HostSession& session, base::TimerService& timers,
                       std::function<void()> onEnd)
    : m_session(session), m_timers(timers), m_onEnd(std::move(onEnd)) {}

SignInWait::~SignInWait() {
    m_timers.Stop(this, kTimerId);
}

void SignInWait::Start() {
    m_ticks = 0;
    m_timers.Start(this, kTimerId, kIntervalMs, [this] { Tick(); });
}

bool SignInWait::Running() const {
    return m_timers.IsRunning(this, kTimerId);
}

bool SignInWait::Tick() {
    if (m_session.UserId() == HostSession::kUserWaiting && m_session.IsHostWindowLive()) {
        // The count runs 0, 1, 2 and restarts: the first reminder goes out after 2.4 seconds.
        if (++m_ticks == kTicksPerReminder) {
            m_ticks = 0;
            m_session.PostToHost(kCodeReminder);
        }
        return true;
    }
    m_timers.Stop(this, kTimerId);
    if (m_onEnd)
        m_onEnd();
    return false;
}

} // namespace host
