#include "tools/skin/StatePictures.h"

#include "tools/skin/IconInk.h"

#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace skin {

namespace {

// Outline of the pictures' grey bodies: a little darker than the light fill they enclose.
const QColor kBodyLine{176, 180, 187};
const QColor kShadow{232, 234, 238};
const QColor kInside{224, 227, 232};

} // namespace

void StatePictures::Draw(QPainter& p, SpriteId id) {
    p.save();
    switch (id) {
    case SpriteId::RecentEmpty:
        RecentEmpty(p);
        break;
    case SpriteId::FavoritesEmpty:
        FavoritesEmpty(p);
        break;
    case SpriteId::SearchNoMatch:
        SearchNoMatch(p);
        break;
    case SpriteId::NoBlocks:
        NoBlocks(p);
        break;
    case SpriteId::GalleriesFailed:
    case SpriteId::NetworkBroken:
        NetworkBroken(p);
        break;
    case SpriteId::Loading:
        Loading(p);
        break;
    case SpriteId::SyncQuestion:
        SyncQuestion(p);
        break;
    default:
        break;
    }
    p.restore();
}

// A flat ellipse under every picture, so each stands on the same ground.
void StatePictures::Shadow(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kShadow);
    p.drawEllipse(QPointF(35, 62), 23, 3.5);
}

QPainterPath StatePictures::Cloud() {
    QPainterPath cloud;
    cloud.addEllipse(QPointF(22, 40), 11, 11);
    QPainterPath part;
    part.addEllipse(QPointF(37, 31), 15, 15);
    cloud = cloud.united(part);
    part = QPainterPath();
    part.addEllipse(QPointF(50, 41), 10, 10);
    cloud = cloud.united(part);
    part = QPainterPath();
    part.addRect(QRectF(22, 36, 28, 15));
    return cloud.united(part);
}

void StatePictures::RecentEmpty(QPainter& p) {
    Shadow(p);
    p.setPen(Stroke(kBodyLine, 2.5));
    p.setBrush(colour::kLightFill);
    p.drawEllipse(QPointF(35, 33), 21, 21);
    p.setPen(Stroke(kBodyLine, 2.5));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const double len = i % 3 == 0 ? 4.5 : 2.0;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(QPointF(35, 33) + dir * 17.5, QPointF(35, 33) + dir * (17.5 - len));
    }
    p.setPen(Stroke(colour::kAccent, 3.2));
    p.drawPolyline(QPolygonF{{35, 20}, {35, 33}, {44, 39}});
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    p.drawEllipse(QPointF(35, 33), 2.6, 2.6);
}

void StatePictures::OpenBox(QPainter& p) {
    Shadow(p);
    p.setPen(Stroke(kBodyLine, 2.2));
    // The opening seen from above, then the front, then the two flaps folded outwards.
    p.setBrush(kInside);
    p.drawPolygon(QPolygonF{{13, 36}, {20, 28}, {50, 28}, {57, 36}});
    p.setBrush(colour::kLightFill);
    p.drawRect(QRectF(13, 36, 44, 23));
    p.drawPolygon(QPolygonF{{13, 36}, {20, 28}, {10, 22}, {4, 31}});
    p.drawPolygon(QPolygonF{{57, 36}, {50, 28}, {60, 22}, {66, 31}});
}

void StatePictures::FavoritesEmpty(QPainter& p) {
    OpenBox(p);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 11.5 : 5.0;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(35 + r * std::cos(a), 16 + r * std::sin(a));
    }
    p.setPen(Stroke(colour::kAccent, 2.4));
    p.setBrush(colour::kWhite);
    p.drawPolygon(star);
}

void StatePictures::NoBlocks(QPainter& p) {
    OpenBox(p);
    // A dashed outline where a block would lie.
    QPen dashed = Stroke(colour::kAccent, 2.0);
    dashed.setDashPattern({2.0, 2.0});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(27, 41, 16, 12), 2, 2);
}

void StatePictures::SearchNoMatch(QPainter& p) {
    Shadow(p);
    p.setPen(Stroke(kBodyLine, 6.5));
    p.drawLine(QPointF(45, 44), QPointF(56, 55));
    p.setPen(Stroke(kBodyLine, 3.0));
    p.setBrush(colour::kLightFill);
    p.drawEllipse(QPointF(31, 30), 18, 18);
    p.setPen(Stroke(colour::kAccent, 3.2));
    p.drawLine(QPointF(25, 24), QPointF(37, 36));
    p.drawLine(QPointF(37, 24), QPointF(25, 36));
}

void StatePictures::NetworkBroken(QPainter& p) {
    Shadow(p);
    p.setPen(Stroke(kBodyLine, 2.5));
    p.setBrush(colour::kLightFill);
    p.drawPath(Cloud());
    // The strike, with a white edge so it reads as cut through the cloud.
    p.setPen(Stroke(colour::kWhite, 7.0));
    p.drawLine(QPointF(20, 18), QPointF(52, 54));
    p.setPen(Stroke(colour::kAlert, 3.4));
    p.drawLine(QPointF(20, 18), QPointF(52, 54));
}

void StatePictures::Loading(QPainter& p) {
    p.setPen(Qt::NoPen);
    // Eight dots round a ring, fading anticlockwise from the one at the top: the trail of a
    // spinner turning clockwise.
    for (int i = 0; i < 8; ++i) {
        const double a = -std::numbers::pi / 2 - i * std::numbers::pi / 4;
        QColor dot = colour::kAccent;
        dot.setAlphaF(1.0 - i * 0.1);
        p.setBrush(dot);
        p.drawEllipse(QPointF(35 + 19 * std::cos(a), 32 + 19 * std::sin(a)), 4.8 - i * 0.3,
                      4.8 - i * 0.3);
    }
}

void StatePictures::SyncQuestion(QPainter& p) {
    Shadow(p);
    p.setPen(Stroke(kBodyLine, 2.5));
    p.setBrush(colour::kLightFill);
    p.drawPath(Cloud());
    // A question mark: a hook, a short stem and a dot.
    QPainterPath hook;
    hook.moveTo(30, 32);
    hook.cubicTo(30, 25, 42, 25, 42, 31.5);
    hook.cubicTo(42, 35.5, 36.5, 35.5, 36.5, 40.5);
    p.setPen(Stroke(colour::kAccent, 3.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    p.drawEllipse(QPointF(36.5, 46.5), 2.3, 2.3);
}

} // namespace skin
