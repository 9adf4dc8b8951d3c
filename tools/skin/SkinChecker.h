#pragma once

#include "ui/skin/SkinFiles.h"
#include "ui/skin/SpriteCells.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace skin {

// Verifies a skin folder: every file is there with its pixel size and format, and every named
// sprite cell of every sheet shows a picture, with a distinct hover or disabled picture beside it.
class SkinChecker {
public:
    // All problems found in folder, one line each; empty when the folder is complete.
    static QStringList Check(const QString& folder);

    // The problems of one loaded file (size, format, and for a sheet its cells).
    static QStringList CheckImage(const SkinFile& file, const QImage& image);

    // The problems of one sprite sheet at an image scale: empty cells, hover or disabled
    // pictures that are missing or equal to the normal one, and paint outside every cell.
    static QStringList CheckSheet(const QImage& sheet, float imageScale);

private:
    static bool HasOpaquePixel(const QImage& image, const QRect& rect);
    static QRect CellRect(float imageScale, int unitX, const SpriteCell& cell);
    static QStringList CheckStrayPaint(const QImage& sheet, float imageScale);
};

} // namespace skin
