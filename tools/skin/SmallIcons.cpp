#include "tools/skin/SmallIcons.h"

#include "tools/skin/IconInk.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace skin {

void SmallIcons::Draw(QPainter& p, SpriteId id, const QColor& ink) {
    p.save();
    p.setBrush(Qt::NoBrush);
    switch (id) {
    case SpriteId::ClearSearch:
        ClearCross(p, ink);
        break;
    case SpriteId::SearchIcon:
        Magnifier(p, ink);
        break;
    case SpriteId::AddBlock:
        PlusSquare(p, ink);
        break;
    case SpriteId::NewFolder:
        NewFolder(p, ink);
        break;
    case SpriteId::DeleteBlock:
        Bin(p, ink);
        break;
    case SpriteId::ShareFavorites:
        Share(p, ink);
        break;
    case SpriteId::Success:
    case SpriteId::CheckHover:
        Tick(p, ink);
        break;
    case SpriteId::Warning:
        Exclamation(p, ink);
        break;
    case SpriteId::RecentRow:
        Clock(p, ink);
        break;
    case SpriteId::FavoritesRow:
        Star(p, ink);
        break;
    case SpriteId::Message:
        Bubble(p, ink);
        break;
    case SpriteId::GalleryRow:
        Folder(p, ink);
        break;
    case SpriteId::Close:
        Cross(p, ink);
        break;
    case SpriteId::UpdateBadge:
        Refresh(p, ink);
        break;
    case SpriteId::NotDownloaded:
        DownloadTray(p, ink);
        break;
    case SpriteId::Statistics:
        BarChart(p, ink);
        break;
    case SpriteId::ManageGalleries:
        TileGrid(p, ink);
        break;
    default:
        break;
    }
    p.restore();
}

// 14-unit icons. Straight lines lie on half units, so they fall on whole pixels at scale 1.

void SmallIcons::ClearCross(QPainter& p, const QColor& disc) {
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(7, 7), 6, 6);
    p.setPen(Stroke(colour::kWhite, 1.4));
    p.drawLine(QPointF(4.8, 4.8), QPointF(9.2, 9.2));
    p.drawLine(QPointF(9.2, 4.8), QPointF(4.8, 9.2));
}

void SmallIcons::Magnifier(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.5));
    p.drawEllipse(QPointF(6, 6), 4.3, 4.3);
    p.setPen(Stroke(ink, 2.0));
    p.drawLine(QPointF(9.3, 9.3), QPointF(12.4, 12.4));
}

void SmallIcons::PlusSquare(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.0));
    p.drawRoundedRect(QRectF(1.5, 1.5, 10, 10), 2, 2);
    p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 3.5), QPointF(6.5, 9.5));
    p.drawLine(QPointF(3.5, 6.5), QPointF(9.5, 6.5));
}

void SmallIcons::NewFolder(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.0));
    p.drawPolygon(
        QPolygonF{{1.5, 2.5}, {5.2, 2.5}, {6.7, 4.5}, {12.5, 4.5}, {12.5, 11.5}, {1.5, 11.5}});
    p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7.5, 6), QPointF(7.5, 11));
    p.drawLine(QPointF(5, 8.5), QPointF(10, 8.5));
}

void SmallIcons::Bin(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.0));
    p.drawLine(QPointF(1.5, 3.5), QPointF(12.5, 3.5));
    p.drawPolyline(QPolygonF{{5.5, 3.5}, {5.5, 1.5}, {8.5, 1.5}, {8.5, 3.5}});
    p.drawPolyline(QPolygonF{{3.5, 3.5}, {3.5, 12.5}, {10.5, 12.5}, {10.5, 3.5}});
    p.drawLine(QPointF(5.5, 5.5), QPointF(5.5, 10.5));
    p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 10.5));
}

void SmallIcons::Share(QPainter& p, const QColor& ink) {
    const QPointF top(10.5, 3.2), left(3.5, 7), bottom(10.5, 10.8);
    p.setPen(Stroke(ink, 1.2));
    p.drawLine(left, top);
    p.drawLine(left, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF& node : {top, left, bottom})
        p.drawEllipse(node, 2.0, 2.0);
}

void SmallIcons::Tick(QPainter& p, const QColor& disc) {
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(7, 7), 6.5, 6.5);
    p.setPen(Stroke(colour::kWhite, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{3.9, 7.2}, {6.1, 9.4}, {10.2, 4.9}});
}

void SmallIcons::Exclamation(QPainter& p, const QColor& disc) {
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(7, 7), 6.5, 6.5);
    p.setPen(Stroke(colour::kWhite, 1.6));
    p.drawLine(QPointF(7, 3.6), QPointF(7, 7.9));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kWhite);
    p.drawEllipse(QPointF(7, 10.3), 0.95, 0.95);
}

// 16-unit icons.

void SmallIcons::Clock(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.3));
    p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
    p.drawPolyline(QPolygonF{{8, 4.3}, {8, 8}, {10.9, 9.7}});
}

void SmallIcons::Star(QPainter& p, const QColor& ink) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 6.9 : 2.9;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(8 + r * std::cos(a), 8.7 + r * std::sin(a));
    }
    p.setPen(Stroke(ink, 1.2));
    p.drawPolygon(star);
}

void SmallIcons::Bubble(QPainter& p, const QColor& ink) {
    QPainterPath body;
    body.addRoundedRect(QRectF(1.6, 2.2, 12.8, 9.2), 2.4, 2.4);
    QPainterPath tail;
    tail.addPolygon(QPolygonF{{4.2, 11}, {4.0, 14.4}, {8.2, 11}});
    tail.closeSubpath();
    p.setPen(Stroke(ink, 1.2));
    p.drawPath(body.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (double x : {5.0, 8.0, 11.0})
        p.drawEllipse(QPointF(x, 6.8), 1.0, 1.0);
}

void SmallIcons::Folder(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.0));
    p.drawPolygon(
        QPolygonF{{1.5, 2.5}, {6.0, 2.5}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {1.5, 13.5}});
    p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
}

void SmallIcons::Cross(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.4));
    p.drawLine(QPointF(3.8, 3.8), QPointF(12.2, 12.2));
    p.drawLine(QPointF(12.2, 3.8), QPointF(3.8, 12.2));
}

void SmallIcons::Refresh(QPainter& p, const QColor& ink) {
    const QRectF ring(2.4, 2.4, 11.2, 11.2);
    p.setPen(Stroke(ink, 1.4));
    // Two arcs of 130 degrees each (Qt counts sixteenths of a degree, anticlockwise).
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Arrow heads at the clockwise ends of the arcs (30 and 210 degrees).
    for (double deg : {30.0, 210.0}) {
        const double a = deg * std::numbers::pi / 180;
        const QPointF tip(8 + 5.6 * std::cos(a), 8 - 5.6 * std::sin(a));
        const QPointF along(std::sin(a), std::cos(a)); // clockwise tangent
        const QPointF out(std::cos(a), -std::sin(a));
        p.drawPolygon(QPolygonF{tip + along * 2.6, tip + out * 2.4, tip - out * 2.4});
    }
}

void SmallIcons::DownloadTray(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.0));
    p.drawLine(QPointF(7.5, 1.5), QPointF(7.5, 10));
    p.drawPolyline(QPolygonF{{4.5, 7}, {7.5, 10}, {10.5, 7}});
    p.drawPolyline(QPolygonF{{1.5, 9.5}, {1.5, 13.5}, {13.5, 13.5}, {13.5, 9.5}});
}

void SmallIcons::BarChart(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(3, 8, 3, 6));
    p.drawRect(QRectF(7, 3, 3, 11));
    p.drawRect(QRectF(11, 6, 3, 8));
}

void SmallIcons::TileGrid(QPainter& p, const QColor& ink) {
    p.setPen(Stroke(ink, 1.0));
    for (double x : {2.5, 9.5})
        for (double y : {2.5, 9.5})
            p.drawRoundedRect(QRectF(x, y, 4, 4), 1, 1);
}

} // namespace skin
