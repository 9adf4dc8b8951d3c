#pragma once

#include "platform/Geometry.h"
#include "ui/controls/CSkinButton.h"

namespace ui {

// Creates button hidden on parent with its label, place, command id and drawing kind, and its
// sprite cell when sprite is not empty.
void CreatePaneButton(CSkinButton& button, platform::Window& parent, const char16_t* label,
                      const platform::Rect& place, unsigned id, int kind,
                      const platform::Rect& sprite = {});

// The square sprite cell of size at (x, y) of the sprite sheet.
inline platform::Rect SpriteCell(int x, int y, int size) {
    return {x, y, x + size, y + size};
}

} // namespace ui
