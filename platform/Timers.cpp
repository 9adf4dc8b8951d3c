#include "platform/Timers.h"

#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>

namespace platform {

std::uint64_t SteadyClock::NowMs() const {
    using namespace std::chrono;
    return std::uint64_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {

std::atomic<const Clock*> g_clock{nullptr};
std::atomic<TimerService*> g_timers{nullptr};

// Timers on Qt's event loop: one QTimer per (owner, id), firing on the GUI thread.
class QtTimerService : public TimerService {
public:
    void Start(const void* owner, unsigned id, unsigned ms, Callback callback) override {
        auto& timer = m_timers[{owner, id}];
        // The old QTimer goes with its connection, so the old callback cannot fire again; it is
        // deleted later because a callback may restart its own timer.
        if (timer)
            Discard(timer);
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, std::move(callback));
        timer->start(int(std::max(ms, 1u)));
    }
    bool Stop(const void* owner, unsigned id) override {
        auto it = m_timers.find({owner, id});
        if (it == m_timers.end())
            return false;
        Discard(it->second);
        m_timers.erase(it);
        return true;
    }
    void StopAll(const void* owner) override {
        for (auto it = m_timers.begin(); it != m_timers.end();) {
            if (it->first.first == owner) {
                Discard(it->second);
                it = m_timers.erase(it);
            } else {
                ++it;
            }
        }
    }
    bool IsRunning(const void* owner, unsigned id) const override {
        return m_timers.count({owner, id}) > 0;
    }

private:
    // A callback may stop or restart its own timer: the QTimer is silenced at once and deleted
    // once its signal has returned.
    static void Discard(std::unique_ptr<QTimer>& timer) {
        timer->stop();
        timer->disconnect();
        timer.release()->deleteLater();
    }

    std::map<std::pair<const void*, unsigned>, std::unique_ptr<QTimer>> m_timers;
};

} // namespace

const Clock& CurrentClock() {
    static const SteadyClock steady;
    const Clock* clock = g_clock.load();
    return clock ? *clock : steady;
}

void SetClockForTests(const Clock* clock) {
    g_clock.store(clock);
}

TimerService& Timers() {
    static QtTimerService real;
    TimerService* service = g_timers.load();
    return service ? *service : real;
}

void SetTimerServiceForTests(TimerService* service) {
    g_timers.store(service);
}

} // namespace platform
