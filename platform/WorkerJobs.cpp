#include "platform/WorkerJobs.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Window.h"

namespace platform {

namespace {
std::atomic<int> g_abandoned{0};
} // namespace

struct WorkerJobs::State {
    struct Slot {
        std::thread thread;
        Completion completion;
        bool done = false;
    };

    bool AllDone() const {
        for (const auto& [id, slot] : jobs)
            if (!slot.done)
                return false;
        return true;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::map<LParam, Slot> jobs;
    LParam nextId = 1;
    bool ending = false;
};

WorkerJobs::WorkerJobs(const Window& window)
    : m_window(window), m_state(std::make_shared<State>()) {}

WorkerJobs::~WorkerJobs() {
    std::unique_lock lock(m_state->mutex);
    m_state->ending = true;
    m_state->changed.wait_for(lock, kEndWait, [this] { return m_state->AllDone(); });
    for (auto& [id, slot] : m_state->jobs) {
        if (slot.done) {
            slot.thread.join(); // past its last use of the lock
        } else {
            slot.thread.detach();
            ++g_abandoned;
        }
    }
}

void WorkerJobs::Start(Job job) {
    std::lock_guard lock(m_state->mutex);
    const LParam id = m_state->nextId++;
    const WindowHandle window = m_window.Handle();
    m_state->jobs[id].thread = std::thread([state = m_state, id, window, job = std::move(job)] {
        Completion completion = job();
        {
            std::lock_guard lock(state->mutex);
            State::Slot& slot = state->jobs[id];
            slot.done = true;
            if (state->ending) {
                // The owner is going: nobody finishes this job.
                state->changed.notify_all();
                return;
            }
            slot.completion = std::move(completion);
        }
        PostMessage(window, kMsgWorkerDone, 0, id);
    });
}

void WorkerJobs::Finish(LParam id) {
    State::Slot slot;
    {
        std::lock_guard lock(m_state->mutex);
        auto found = m_state->jobs.find(id);
        if (found == m_state->jobs.end() || !found->second.done)
            return;
        slot = std::move(found->second);
        m_state->jobs.erase(found);
    }
    // The worker posted after its last use of the lock, so it is ending: the join is short.
    slot.thread.join();
    if (slot.completion)
        slot.completion();
}

size_t WorkerJobs::Running() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->jobs.size();
}

int WorkerJobs::Abandoned() {
    return g_abandoned.load();
}

} // namespace platform
