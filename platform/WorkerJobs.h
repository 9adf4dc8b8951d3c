#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/Messages.h"

namespace platform {

class Window;

// The message a worker posts to its window when its job is done; lparam names the job.
inline constexpr std::uint32_t kMsgWorkerDone = kMsgUser + 3000;

// Runs plain jobs on worker threads for one window. A job gets copies of what it needs when it
// starts and never touches the window: it returns what is to be done with its result, and that
// runs on the window's thread when the window takes the posted kMsgWorkerDone to Finish. Jobs
// whose window is gone are finished by nobody: their result is dropped with the WorkerJobs.
class WorkerJobs {
public:
    // What runs on the window's thread with a job's result.
    using Completion = std::function<void()>;
    // What runs on the worker; it returns the completion (may be empty).
    using Job = std::function<Completion()>;

    // How long the owner's end waits for running jobs before it leaves them.
    static constexpr std::chrono::milliseconds kEndWait{2000};

    explicit WorkerJobs(const Window& window);
    // Waits up to kEndWait for the jobs still running; their completions are dropped. A job still
    // running then (a download from a service that stalls) is left to end with the process: it
    // holds only copies and reports to a window that is gone.
    ~WorkerJobs();
    WorkerJobs(const WorkerJobs&) = delete;
    WorkerJobs& operator=(const WorkerJobs&) = delete;

    // Starts job on a thread of its own.
    void Start(Job job);
    // Runs the completion of job id (the lparam of kMsgWorkerDone) and reaps its thread; nothing
    // for an id already finished. Call on the window's thread only.
    void Finish(LParam id);
    // Jobs started and not yet finished.
    size_t Running() const;

    // Jobs left running by a WorkerJobs that went away. When it is not 0 the process ends
    // without running its static destructors under them.
    static int Abandoned();

private:
    struct State;
    const Window& m_window;
    std::shared_ptr<State> m_state; // shared with the workers, which may outlive this object
};

} // namespace platform
