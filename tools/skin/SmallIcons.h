#pragma once

#include "ui/skin/SpriteCells.h"

#include <QColor>
#include <QPainter>

namespace skin {

// The 14- and 16-unit line icons of the sprite sheet. The painter's origin is the cell's
// top-left corner and one painter unit is one sprite unit.
class SmallIcons {
public:
    // Draws the icon of id in ink into its cell (14 or 16 units square, as the sprite table
    // gives); ids of the 70-unit pictures draw nothing. Disc icons use ink for the disc.
    static void Draw(QPainter& p, SpriteId id, const QColor& ink);

private:
    static void ClearCross(QPainter& p, const QColor& disc);
    static void Magnifier(QPainter& p, const QColor& ink);
    static void PlusSquare(QPainter& p, const QColor& ink);
    static void NewFolder(QPainter& p, const QColor& ink);
    static void Bin(QPainter& p, const QColor& ink);
    static void Share(QPainter& p, const QColor& ink);
    static void Tick(QPainter& p, const QColor& disc);
    static void Exclamation(QPainter& p, const QColor& disc);
    static void Clock(QPainter& p, const QColor& ink);
    static void Star(QPainter& p, const QColor& ink);
    static void Bubble(QPainter& p, const QColor& ink);
    static void Folder(QPainter& p, const QColor& ink);
    static void Cross(QPainter& p, const QColor& ink);
    static void Refresh(QPainter& p, const QColor& ink);
    static void DownloadTray(QPainter& p, const QColor& ink);
    static void BarChart(QPainter& p, const QColor& ink);
    static void TileGrid(QPainter& p, const QColor& ink);
};

} // namespace skin
