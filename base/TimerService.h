#pragma once

#include <functional>

namespace base {

// Periodic timers keyed by (owner, id), behind the windows' SetTimer. Used on the GUI thread only.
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

} // namespace base
