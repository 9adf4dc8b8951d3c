#include "tools/skin/SpriteSheet.h"

#include "tools/skin/IconInk.h"
#include "tools/skin/SmallIcons.h"
#include "tools/skin/StatePictures.h"
#include "ui/skin/SkinFiles.h"

#include <QPainter>

namespace skin {

QImage SpriteSheet::Render(float imageScale) {
    QImage sheet(ScaledUnits(imageScale, kSheetWidth), ScaledUnits(imageScale, kSheetHeight),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    for (const SpriteCell& cell : kSpriteCells) {
        if (cell.drawnAs != cell.id)
            continue; // its pixels belong to the cell it is drawn as
        DrawCell(p, imageScale, cell, cell.x, Look::Normal);
        if (cell.neighbour == Neighbour::Hover)
            DrawCell(p, imageScale, cell, cell.x + cell.size, Look::Hover);
        else if (cell.neighbour == Neighbour::Disabled)
            DrawCell(p, imageScale, cell, cell.x + cell.size, Look::Disabled);
    }
    p.end();
    return sheet.convertToFormat(QImage::Format_ARGB32);
}

// Each picture is clipped to its own pixel cell, so nothing spills into a neighbour however the
// scale rounds.
void SpriteSheet::DrawCell(QPainter& p, float imageScale, const SpriteCell& cell, int unitX,
                           Look look) {
    const int left = ScaledUnits(imageScale, unitX);
    const int top = ScaledUnits(imageScale, cell.y);
    const int side = ScaledUnits(imageScale, cell.size);
    p.save();
    p.setClipRect(left, top, side, side);
    p.translate(left, top);
    p.scale(imageScale, imageScale);
    if (cell.size == 70)
        StatePictures::Draw(p, cell.id);
    else
        SmallIcons::Draw(p, cell.id, Ink(cell.id, look));
    p.restore();
}

QColor SpriteSheet::Ink(SpriteId id, Look look) {
    if (look == Look::Disabled)
        return colour::kGrey;
    const bool hover = look == Look::Hover;
    switch (id) {
    case SpriteId::ClearSearch:
        return hover ? colour::kGrey : colour::kOutline;
    case SpriteId::SearchIcon:
    case SpriteId::AddBlock:
    case SpriteId::NewFolder:
    case SpriteId::DeleteBlock:
    case SpriteId::ShareFavorites:
    case SpriteId::Success:
        return colour::kAccent;
    case SpriteId::CheckHover:
        return colour::kHover;
    case SpriteId::Warning:
        return colour::kAlert;
    case SpriteId::UpdateBadge:
        return hover ? colour::kHover : colour::kAccent;
    case SpriteId::ManageGalleries:
        return colour::kWhite; // drawn on the button's blue fill
    case SpriteId::Close:
        return hover ? colour::kAccent : colour::kText;
    default:
        return hover ? colour::kAccent : colour::kRowText;
    }
}

} // namespace skin
