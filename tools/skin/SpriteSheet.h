#pragma once

#include "ui/skin/SpriteCells.h"

#include <QColor>
#include <QImage>

namespace skin {

// The sprite sheet at one image scale: every cell of the table drawn with vector painting at
// that scale on a transparent background, and its hover or disabled picture to its right.
class SpriteSheet {
public:
    enum class Look { Normal, Hover, Disabled };

    // The whole sheet, trunc(scale x sheet size) pixels, ARGB.
    static QImage Render(float imageScale);

    // The ink a small icon is drawn with in the given look (the disc colour of disc icons).
    static QColor Ink(SpriteId id, Look look);

private:
    static void DrawCell(QPainter& p, float imageScale, const SpriteCell& cell, int unitX,
                         Look look);
};

} // namespace skin
