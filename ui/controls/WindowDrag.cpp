#include "ui/controls/WindowDrag.h"

#include "platform/Window.h"

namespace ui {

void WindowDrag::Begin(platform::Point point) {
    m_grab = point;
    m_dragging = true;
    m_window.SetCapture();
}

bool WindowDrag::Move(platform::Point point) {
    if (!m_dragging)
        return false;
    const platform::Rect rect = m_window.WindowRect();
    const int dx = point.x - m_grab.x;
    const int dy = point.y - m_grab.y;
    if (dx != 0 || dy != 0)
        m_window.MoveWindow({rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
    return true;
}

bool WindowDrag::End() {
    if (!m_dragging)
        return false;
    m_dragging = false;
    m_window.ReleaseCapture();
    return true;
}

} // namespace ui
