#include "tools/skin/SkinWriter.h"

#include "tools/skin/BitmapResources.h"
#include "tools/skin/SpriteSheet.h"

#include <QDir>

namespace skin {

QImage SkinWriter::Render(const SkinFile& file) {
    switch (file.part) {
    case SkinPart::Background:
        return BitmapResources::Background(kImageScales[file.scaleIndex]);
    case SkinPart::SpriteSheet:
        return SpriteSheet::Render(kImageScales[file.scaleIndex]);
    case SkinPart::Placeholder:
        return BitmapResources::Placeholder(file.width, file.height);
    case SkinPart::ScrollPiece:
        return BitmapResources::ScrollPiece(file.resource);
    case SkinPart::AppIcon:
        return BitmapResources::AppIcon(file.width);
    }
    return QImage();
}

QStringList SkinWriter::WriteAll(const QString& folder) {
    QStringList problems;
    if (!QDir().mkpath(folder))
        return {QStringLiteral("cannot create %1").arg(folder)};
    const QDir dir(folder);
    for (const SkinFile& file : SkinFileList()) {
        const QString name = QString::fromStdString(file.name);
        const QImage image = Render(file);
        if (image.isNull() || !image.save(dir.filePath(name), "PNG"))
            problems << QStringLiteral("cannot write %1").arg(name);
    }
    return problems;
}

} // namespace skin
