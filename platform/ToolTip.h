#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Geometry.h"

namespace platform {

class Window;

// Tooltips for windows: a tool is a window (or a rectangle of its client area) with a text shown
// while the pointer rests over it. An empty text shows nothing. Tools of windows destroyed
// meanwhile are ignored. GUI thread only.
class ToolTip {
public:
    ToolTip();
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    // Adds or replaces the tool of window; area limits it to part of the client area.
    void AddTool(Window& window, const std::u16string& text,
                 std::optional<Rect> area = std::nullopt);
    // Changes the text of window's tool; nothing when it has none.
    void UpdateTipText(Window& window, const std::u16string& text);
    void RemoveTool(Window& window);
    // Tips show only while active (the default).
    void Activate(bool active);

    // The text the tool of window shows at point p of its client area; empty when none would
    // show (inactive, no tool, outside its area, empty text).
    std::u16string TipAt(const Window& window, Point p) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
