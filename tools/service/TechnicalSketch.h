#pragma once

#include "tools/service/PreviewCanvas.h"

#include <cstdint>

namespace service {

// Draws a small technical drawing over the whole canvas: a border, a part (a door with its swing,
// a table with chairs, a window, or a flange with bolt holes, chosen by the seed) with centre
// and dimension lines, and a title block in the lower right corner whose text is drawn as short
// strokes. Light strokes on a dark background or dark strokes on a light one.
void DrawTechnicalSketch(PreviewCanvas& canvas, uint32_t seed, bool darkBackground);

} // namespace service
