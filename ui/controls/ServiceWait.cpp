#include "ui/controls/ServiceWait.h"

bool ServiceWait::Wait(std::function<void()> work) {
    CDomodalDlg wait;
    m_wait = &wait;
    // The completion runs on the window's thread inside the wait's loop; a wait that ended
    // before (the window is ending) has cleared the flag and the completion only drops it.
    auto live = std::make_shared<bool>(true);
    m_workers.Start([work = std::move(work), live, &wait]() -> platform::WorkerJobs::Completion {
        work();
        return [live, &wait] {
            if (*live)
                wait.EndDialog(platform::kIdOk);
        };
    });
    m_window.Enable(false);
    const int result = wait.DoModal(&m_window);
    *live = false;
    m_window.Enable(true);
    m_wait = nullptr;
    if (m_ended)
        m_ended();
    return result == platform::kIdOk;
}
