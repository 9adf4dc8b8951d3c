#pragma once

#include "host/HostConcerns.h"

class CDomodalDlg;
namespace platform {
class Dialog;
}

// The invisible modal wait of the main window while the host is asked to answer: the window is
// hidden and disabled, a nested modal loop keeps it answering the host, and it comes back after.
class HostWait : public host::HostWaits {
public:
    explicit HostWait(platform::Dialog& window) : m_window(window) {}

    void HideForHostWait() override;
    void RunHostWait() override;
    void EndHostWait() override;
    void ShowAfterHostWait() override;

private:
    platform::Dialog& m_window;
    CDomodalDlg* m_wait = nullptr; // the wait while it runs
};
