#pragma once

#include "preview/Picture.h"

namespace preview {

// The cell of a thumbnail list: 132 x 80 layout units.
inline constexpr int kCellWidthUnits = 132;
inline constexpr int kCellHeightUnits = 80;

// Frame colours: list cells (height argument 0 or negative) and the cells of other dialogs
// (a positive height).
inline constexpr uint32_t kListFrameColour = Rgb(41, 117, 230);
inline constexpr uint32_t kDialogFrameColour = Rgb(212, 211, 211);

// A framed thumbnail cell showing the picture as a light drawing on black: a picture on a black
// background is copied, any other is inverted. A picture that fits the cell less a tenth of its
// size on each side is centred unscaled; a larger one is shrunk into that box, keeping its aspect
// ratio and its thin lines. width 0 means trunc(132 x scaleFactor), height 0 trunc(80 x
// scaleFactor) (0 or negative: default size and the list frame colour). With no picture (null or
// empty) the cell is black inside its frame.
Picture ComposeThumbnail(const Picture* picture, int width, int height, float scaleFactor);

} // namespace preview
