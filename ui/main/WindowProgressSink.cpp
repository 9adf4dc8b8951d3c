#include "ui/main/WindowProgressSink.h"

#include "platform/Window.h"

namespace ui {

void WindowProgressSink::Post(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    platform::PostMessage(m_window, message, platform::WParam(wparam), platform::LParam(lparam));
}

} // namespace ui
