#pragma once

#include <string_view>

#include "platform/Geometry.h"

namespace platform {
class Canvas;
}

namespace ui {

// The blue that marks the searched text wherever it is drawn.
inline constexpr platform::Color kMarkColour = platform::Rgb(41, 117, 230);

// Draws text on one line, vertically centred, from the left edge of rect: every occurrence of mark
// in the mark blue, the rest in defaultColour, in the canvas's current font. An empty mark draws
// the whole text in defaultColour.
void DrawMarkedText(platform::Canvas& canvas, const platform::Rect& rect, std::u16string_view text,
                    std::u16string_view mark, platform::Color defaultColour);

} // namespace ui
