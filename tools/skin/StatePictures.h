#pragma once

#include "ui/skin/SpriteCells.h"

#include <QPainter>
#include <QPainterPath>

namespace skin {

// The 70 x 70 pictures that stand in the empty list area (empty, loading, failed, no match,
// sync question). The painter's origin is the cell's top-left corner, one unit a sprite unit.
class StatePictures {
public:
    // Draws the picture of id; ids of the small icons draw nothing.
    static void Draw(QPainter& p, SpriteId id);

private:
    static void Shadow(QPainter& p);
    static QPainterPath Cloud();
    static void RecentEmpty(QPainter& p);
    static void FavoritesEmpty(QPainter& p);
    static void SearchNoMatch(QPainter& p);
    static void NoBlocks(QPainter& p);
    static void OpenBox(QPainter& p);
    static void NetworkBroken(QPainter& p);
    static void Loading(QPainter& p);
    static void SyncQuestion(QPainter& p);
};

} // namespace skin
