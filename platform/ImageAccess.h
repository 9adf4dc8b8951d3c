#pragma once

#include <QImage>

#include "platform/Image.h"

namespace platform {

struct Image::Impl {
    QImage image;
};

// The QImage behind an Image, for the platform layer's own classes.
struct ImageAccess {
    static const QImage& Get(const Image& image) { return image.m_impl->image; }
    static QImage& Get(Image& image) { return image.m_impl->image; }
};

} // namespace platform
