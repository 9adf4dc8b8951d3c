#include "ui/main/HostWait.h"

#include "ui/controls/CDomodalDlg.h"

void HostWait::HideForHostWait() {
    m_window.Hide();
    m_window.Enable(false);
}

void HostWait::RunHostWait() {
    CDomodalDlg wait;
    m_wait = &wait;
    wait.DoModal(&m_window);
    m_wait = nullptr;
}

void HostWait::EndHostWait() {
    if (m_wait)
        m_wait->EndDialog(platform::kIdOk);
}

void HostWait::ShowAfterHostWait() {
    m_window.Show();
    m_window.Enable(true);
}
