#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/WorkerJobs.h"
#include "ui/controls/CDomodalDlg.h"

// Runs a call to the web service on a worker while the window waits in an invisible modal loop:
// the window keeps painting and answering the host, user input to it is held off (it is disabled)
// until the call is back, and so a slow or dead service never freezes it. One wait at a time.
class ServiceWait {
public:
    // workers must belong to window; both must outlive this.
    ServiceWait(platform::Window& window, platform::WorkerJobs& workers)
        : m_window(window), m_workers(workers) {}

    // True while a call is being waited for.
    bool Waiting() const { return m_wait != nullptr; }
    // Runs after every wait, once the window takes input again (what was held back meanwhile).
    void SetEnded(std::function<void()> ended) { m_ended = std::move(ended); }

    // Runs call on a worker and returns its result once it is back. Nothing while another wait
    // runs (call is not run), or when the wait was ended before the result came (the window is
    // ending): the result is then dropped. call gets copies of what it needs and must not touch
    // the window.
    template <class Result> std::optional<Result> Run(std::function<Result()> call) {
        if (Waiting())
            return std::nullopt;
        auto result = std::make_shared<std::optional<Result>>();
        const bool back = Wait([call = std::move(call), result]() mutable { *result = call(); });
        return back ? std::move(*result) : std::nullopt;
    }

private:
    // Runs work on a worker and waits for it; false when the wait ended otherwise.
    bool Wait(std::function<void()> work);

    platform::Window& m_window;
    platform::WorkerJobs& m_workers;
    CDomodalDlg* m_wait = nullptr;
    std::function<void()> m_ended;
};
