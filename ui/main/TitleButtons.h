#pragma once

#include <functional>

#include "platform/ToolTip.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"

namespace host {
class HostSession;
class SessionPersistence;
class WindowVisibility;
} // namespace host

// The buttons of the title bar: close (1000) hides the window and, when a host window is known,
// saves the recently used list and the advertisement state; "留言" (2153) asks the host for the
// feedback page behind the sign-in wait; "统计" (2154) asks the host for the statistics page.
class TitleButtons {
public:
    // host gives the session (null before it starts); every reference must outlive the pane.
    void Create(platform::Window& parent, const ui::MainLayout& layout, platform::ToolTip& tips,
                host::WindowVisibility& visibility, host::SessionPersistence& persistence,
                std::function<host::HostSession*()> host);

    void OnClose();
    void OnMessage();
    void OnStatistics();

private:
    host::WindowVisibility* m_visibility = nullptr;
    host::SessionPersistence* m_persistence = nullptr;
    std::function<host::HostSession*()> m_host;
    CSkinButton m_close;
    CSkinButton m_message;
    CSkinButton m_statistics;
};
