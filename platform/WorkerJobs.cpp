#include "platform/WorkerJobs.h"

#include "platform/Window.h"

namespace platform {

WorkerJobs::WorkerJobs(const Window& window) : m_window(window) {}

WorkerJobs::~WorkerJobs() {
    std::map<LParam, Slot> left;
    {
        std::lock_guard lock(m_mutex);
        left.swap(m_slots);
    }
    for (auto& [id, slot] : left)
        if (slot.thread.joinable())
            slot.thread.join();
}

void WorkerJobs::Start(Job job) {
    std::lock_guard lock(m_mutex);
    const LParam id = m_nextId++;
    const WindowHandle window = m_window.Handle();
    Slot& slot = m_slots[id];
    slot.thread = std::thread([this, id, window, job = std::move(job)] {
        Completion completion = job();
        {
            std::lock_guard lock(m_mutex);
            auto found = m_slots.find(id);
            if (found == m_slots.end())
                return; // the owner is going: nobody finishes this job
            found->second.completion = std::move(completion);
            found->second.done = true;
        }
        PostMessage(window, kMsgWorkerDone, 0, id);
    });
}

void WorkerJobs::Finish(LParam id) {
    Slot slot;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_slots.find(id);
        if (found == m_slots.end() || !found->second.done)
            return;
        slot = std::move(found->second);
        m_slots.erase(found);
    }
    // The worker posted after its last use of the lock, so it is ending: the join is short.
    slot.thread.join();
    if (slot.completion)
        slot.completion();
}

size_t WorkerJobs::Running() const {
    std::lock_guard lock(m_mutex);
    return m_slots.size();
}

} // namespace platform
