#include "tools/skin/BitmapResources.h"

#include "tools/skin/IconInk.h"
#include "ui/skin/SkinFiles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace skin {

namespace {

const QColor kTrack = colour::kLightFill;
const QColor kThumb = colour::kOutline;
const QColor kPlaceholderInk{102, 102, 102};

// Paints a 6-pixel-wide piece: background, then a rounded shape clipped to the piece.
QImage Piece(int height, const QColor& ground, const QColor& shape, const QRectF& rounded,
             qreal radius) {
    QImage img(6, height, QImage::Format_RGB888);
    img.fill(ground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shape);
    p.drawRoundedRect(rounded, radius, radius);
    return img;
}

} // namespace

QImage BitmapResources::Background(float imageScale) {
    const int w = ScaledUnits(imageScale, kBackgroundWidth);
    const int h = ScaledUnits(imageScale, kBackgroundHeight);
    const int bar = ScaledUnits(imageScale, 29);
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour::kWhite);
    QPainter p(&img);
    p.fillRect(1, 1, w - 2, bar, colour::kLightFill);
    p.fillRect(1, h - bar - 1, w - 2, bar, colour::kLightFill);
    p.setPen(colour::kFrame);
    p.drawRect(0, 0, w - 1, h - 1);
    return img;
}

QImage BitmapResources::Placeholder(int width, int height) {
    QImage img(width, height, QImage::Format_RGB888);
    img.fill(colour::kWhite);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 62 x 52 design box, scaled to the picture.
    p.scale(width / 62.0, height / 52.0);
    p.setPen(Stroke(kPlaceholderInk, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(13, 10, 36, 32), 3, 3);
    p.drawPolyline(QPolygonF{{16, 38}, {26, 26}, {33, 33}, {38, 28}, {46, 38}});
    p.drawEllipse(QPointF(40, 18), 3.2, 3.2);
    return img;
}

QImage BitmapResources::ScrollPiece(int resource) {
    switch (resource) {
    case 129: // top cap: the track's rounded upper end on the list's white
        return Piece(4, colour::kWhite, kTrack, QRectF(0, 0, 6, 8), 3);
    case 130: // bottom cap
        return Piece(4, colour::kWhite, kTrack, QRectF(0, -4, 6, 8), 3);
    case 135: // track, stretched
        return Piece(3, kTrack, kTrack, QRectF(), 0);
    case 134: // thumb top
        return Piece(3, kTrack, kThumb, QRectF(1, 0.5, 4, 6), 2);
    case 132: // thumb middle, stretched
        return Piece(3, kTrack, kThumb, QRectF(1, -1, 4, 5), 0);
    case 131: // thumb bottom
        return Piece(3, kTrack, kThumb, QRectF(1, -3.5, 4, 6), 2);
    case 133: { // grip: the thumb's middle with two light ridges
        QImage img = Piece(6, kTrack, kThumb, QRectF(1, -1, 4, 8), 0);
        for (int y : {1, 4})
            for (int x : {2, 3})
                img.setPixelColor(x, y, kTrack);
        return img;
    }
    default:
        return QImage();
    }
}

QImage BitmapResources::AppIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    // A blue rounded tile carrying a white block drawn as a cube.
    QLinearGradient fill(0, 0, 0, 64);
    fill.setColorAt(0, colour::kAccent);
    fill.setColorAt(1, colour::kHover);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
    const QPointF top(32, 13), left(15, 22.5), right(49, 22.5), centre(32, 32);
    const QPointF bottom(32, 51), bottomLeft(15, 41.5), bottomRight(49, 41.5);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPolygon(QPolygonF{top, right, centre, left});
    p.setPen(Stroke(colour::kWhite, 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF{top, right, bottomRight, bottom, bottomLeft, left});
    p.drawPolyline(QPolygonF{left, centre, right});
    p.drawLine(centre, bottom);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace skin
