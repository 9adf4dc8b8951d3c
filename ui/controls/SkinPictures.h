#pragma once

#include "platform/Image.h"

// The skin pictures the controls draw from, loaded from the skin folder beside the executable on
// first use and kept until the process ends. A missing file gives a null picture: the control
// then draws without it.
namespace ui {

// The sprite sheet of the current image set ("images" + scale suffix + ".png").
const platform::Image& SpriteSheet();

// A scroll bar piece by its resource number (129 .. 135); a null picture for other numbers.
const platform::Image& ScrollPiece(int resource);

} // namespace ui
