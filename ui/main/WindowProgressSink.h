#pragma once

#include "net/ProgressSink.h"
#include "platform/WindowHandle.h"

namespace ui {

// Transfer progress for a window: each report is posted to it, from whichever thread the
// transfer runs on, and never waits. Reports to a window that is gone are dropped.
class WindowProgressSink : public net::ProgressSink {
public:
    explicit WindowProgressSink(platform::WindowHandle window) : m_window(window) {}
    void Post(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

private:
    platform::WindowHandle m_window;
};

} // namespace ui
