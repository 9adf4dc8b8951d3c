#pragma once

#include "platform/Geometry.h"

namespace platform {
class Window;
}

namespace ui {

// Moves a frameless top-level window while the left button is held, as its caption would: the
// owner starts it from its left-button press and hands it every mouse move and the release.
class WindowDrag {
public:
    explicit WindowDrag(platform::Window& window) : m_window(window) {}

    // Starts a drag from point (client coordinates); the window captures the mouse.
    void Begin(platform::Point point);
    // Moves the window so that the pressed point stays under the pointer; false when no drag
    // is running (the move is the owner's).
    bool Move(platform::Point point);
    // Ends the drag; false when none was running.
    bool End();
    bool IsDragging() const { return m_dragging; }

private:
    platform::Window& m_window;
    platform::Point m_grab{};   // where the press was, on the screen
    platform::Point m_origin{}; // the window's top left corner then
    bool m_dragging = false;
};

} // namespace ui
