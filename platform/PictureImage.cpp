#include "platform/PictureImage.h"

#include <QImage>
#include <QPainter>
#include <cstdint>

#include "platform/ImageAccess.h"

namespace platform {

Image ImageFromPicture(const preview::Picture& picture) {
    Image image;
    if (picture.IsEmpty() || picture.pixels.size() < std::size_t(picture.width) * picture.height)
        return image;
    image.Create({picture.width, picture.height});
    QImage& target = ImageAccess::Get(image);
    // Both hold 0xAARRGGBB words, rows top-down; the picture's rows are packed, the image's may
    // be padded, and an opaque image wants its alpha byte full.
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        const std::uint32_t* source = &picture.pixels[std::size_t(y) * picture.width];
        for (int x = 0; x < picture.width; ++x)
            row[x] = source[x] | 0xFF000000u;
    }
    return image;
}

preview::Picture PictureFromImage(const Image& image) {
    if (image.IsNull())
        return {};
    QImage opaque(image.Width(), image.Height(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, ImageAccess::Get(image));
    }
    preview::Picture picture = preview::Picture::Filled(image.Width(), image.Height(), 0);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(opaque.constScanLine(y));
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = row[x] | 0xFF000000u;
    }
    return picture;
}

} // namespace platform
