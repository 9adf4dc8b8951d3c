#include "tools/skin/SkinChecker.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace skin {

namespace {

// A pixel at least this opaque counts as drawn.
constexpr int kOpaqueAlpha = 128;

QString CellName(const SpriteCell& cell) {
    return QStringLiteral("cell (%1,%2) size %3").arg(cell.x).arg(cell.y).arg(cell.size);
}

} // namespace

QStringList SkinChecker::Check(const QString& folder) {
    QStringList problems;
    const QDir dir(folder);
    for (const SkinFile& file : SkinFileList()) {
        const QString path = dir.filePath(QString::fromStdString(file.name));
        if (!QFileInfo::exists(path)) {
            problems << QStringLiteral("%1: missing").arg(path);
            continue;
        }
        const QImage image(path);
        if (image.isNull()) {
            problems << QStringLiteral("%1: not a readable picture").arg(path);
            continue;
        }
        for (const QString& p : CheckImage(file, image))
            problems << QStringLiteral("%1: %2").arg(path, p);
    }
    return problems;
}

QStringList SkinChecker::CheckImage(const SkinFile& file, const QImage& image) {
    QStringList problems;
    if (image.width() != file.width || image.height() != file.height) {
        problems << QStringLiteral("%1 x %2 pixels, expected %3 x %4")
                        .arg(image.width())
                        .arg(image.height())
                        .arg(file.width)
                        .arg(file.height);
        return problems;
    }
    const bool wantsAlpha = file.format == PixelFormat::Argb32;
    if (image.hasAlphaChannel() != wantsAlpha) {
        problems << (wantsAlpha ? QStringLiteral("has no alpha channel")
                                : QStringLiteral("has an alpha channel, expected 24-bit"));
    }
    if (file.part == SkinPart::SpriteSheet)
        problems << CheckSheet(image, kImageScales[file.scaleIndex]);
    return problems;
}

QStringList SkinChecker::CheckSheet(const QImage& sheet, float imageScale) {
    const QImage argb = sheet.convertToFormat(QImage::Format_ARGB32);
    QStringList problems;
    for (const SpriteCell& cell : kSpriteCells) {
        const QRect normal = CellRect(imageScale, cell.x, cell);
        if (!HasOpaquePixel(argb, normal))
            problems << CellName(cell) + QStringLiteral(" is empty");
        if (cell.neighbour == Neighbour::None)
            continue;
        const QRect beside = CellRect(imageScale, cell.x + cell.size, cell);
        if (!HasOpaquePixel(argb, beside))
            problems << CellName(cell) + QStringLiteral(": the picture to its right is empty");
        else if (argb.copy(beside) == argb.copy(normal))
            problems << CellName(cell) + QStringLiteral(": the picture to its right is the same");
    }
    problems << CheckStrayPaint(argb, imageScale);
    return problems;
}

// image is ARGB32 (CheckSheet converts it).
bool SkinChecker::HasOpaquePixel(const QImage& image, const QRect& rect) {
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qAlpha(row[x]) >= kOpaqueAlpha)
                return true;
    }
    return false;
}

QRect SkinChecker::CellRect(float imageScale, int unitX, const SpriteCell& cell) {
    const int side = ScaledUnits(imageScale, cell.size);
    return QRect(ScaledUnits(imageScale, unitX), ScaledUnits(imageScale, cell.y), side, side);
}

// Paint outside every cell and neighbour means a picture spilled out of its place (or a cell is
// missing from the table).
QStringList SkinChecker::CheckStrayPaint(const QImage& sheet, float imageScale) {
    std::vector<bool> covered(static_cast<size_t>(sheet.width()) * sheet.height(), false);
    for (const SpriteCell& cell : kSpriteCells) {
        const int left = ScaledUnits(imageScale, cell.x);
        const int right = ScaledUnits(imageScale, cell.x + FootprintWidth(cell));
        const QRect area = QRect(left, ScaledUnits(imageScale, cell.y), right - left,
                                 ScaledUnits(imageScale, cell.size))
                               .intersected(sheet.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                covered[static_cast<size_t>(y) * sheet.width() + x] = true;
    }
    for (int y = 0; y < sheet.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        for (int x = 0; x < sheet.width(); ++x)
            if (!covered[static_cast<size_t>(y) * sheet.width() + x] && qAlpha(row[x]) != 0)
                return {QStringLiteral("paint outside every cell at pixel (%1,%2)").arg(x).arg(y)};
    }
    return {};
}

} // namespace skin
