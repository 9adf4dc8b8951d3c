#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "ui/skin/SpriteCells.h"

namespace platform {
class Canvas;
}

// The skin pictures the controls draw from, loaded from the skin folder beside the executable on
// first use and kept until the process ends. A missing file gives a null picture: the control
// then draws without it.
namespace ui {

// The sprite sheet of the current image set ("images" + scale suffix + ".png").
const platform::Image& SpriteSheet();

// Where the cell id lies in the sprite sheet of the current image set, in the sheet's pixels: each
// sprite coordinate times the image scale, truncated on its own.
platform::Rect SpriteSource(skin::SpriteId id);

// Draws the cell id of sheet stretched over dest (pixels of the canvas); nothing for a null sheet.
void DrawSprite(platform::Canvas& canvas, const platform::Image& sheet, skin::SpriteId id,
                const platform::Rect& dest);

// A scroll bar piece by its resource number (129 .. 135); a null picture for other numbers.
const platform::Image& ScrollPiece(int resource);

} // namespace ui
