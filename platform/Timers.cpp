#include "platform/Timers.h"

#include <QTimer>
#include <atomic>
#include <map>
#include <memory>

namespace platform {

namespace {

std::atomic<base::TimerService*> g_timers{nullptr};

// Timers on Qt's event loop: one QTimer per (owner, id), firing on the GUI thread.
class QtTimerService : public base::TimerService {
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

base::TimerService& Timers() {
    static QtTimerService real;
    base::TimerService* service = g_timers.load();
    return service ? *service : real;
}

void SetTimerServiceForTests(base::TimerService* service) {
    g_timers.store(service);
}

} // namespace platform
