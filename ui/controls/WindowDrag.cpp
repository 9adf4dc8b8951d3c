#include "ui/controls/WindowDrag.h"

#include "platform/Window.h"

namespace ui {

void WindowDrag::Begin(platform::Point point) {
    // Screen positions: the window's own coordinates move with it while the move is on its way.
    m_grab = m_window.ClientToScreen(point);
    const platform::Rect rect = m_window.WindowRect();
    m_origin = {rect.left, rect.top};
    m_dragging = true;
    m_window.SetCapture();
}

bool WindowDrag::Move(platform::Point point) {
    if (!m_dragging)
        return false;
    const platform::Point now = m_window.ClientToScreen(point);
    const platform::Rect rect = m_window.WindowRect();
    m_window.MoveWindow(
        platform::RectOfSize({m_origin.x + now.x - m_grab.x, m_origin.y + now.y - m_grab.y},
                             {rect.Width(), rect.Height()}));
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
