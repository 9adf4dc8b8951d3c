#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"

namespace platform {

class Window;

// A context menu of command items, shown at a screen point until the user picks or dismisses.
class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Adds a command item; a disabled item shows but cannot be picked.
    void AppendItem(unsigned id, const std::u16string& text, bool enabled = true);
    void AppendSeparator();
    int ItemCount() const;

    // Shows the menu with its top-left corner at screen (over owner, may be nullptr) and waits;
    // returns the picked item's id, or 0 when the menu was dismissed or is empty.
    unsigned Track(Window* owner, Point screen);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
