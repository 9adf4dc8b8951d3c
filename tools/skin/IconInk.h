#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>

namespace skin {

// The system's colours as the skin draws them.
namespace colour {
inline const QColor kAccent{41, 117, 230};
inline const QColor kHover{1, 106, 195};
inline const QColor kText{51, 51, 51};
inline const QColor kRowText{90, 91, 91};
inline const QColor kGrey{153, 153, 153};
inline const QColor kOutline{193, 193, 194};
inline const QColor kLightFill{242, 243, 245};
inline const QColor kHoverFill{206, 232, 254};
inline const QColor kFrame{136, 136, 136};
inline const QColor kAlert{235, 83, 80};
inline const QColor kWhite{255, 255, 255};
} // namespace colour

// A round-capped, round-joined pen of the given width in the painter's units.
inline QPen Stroke(const QColor& ink, qreal width) {
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace skin
