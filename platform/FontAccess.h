#pragma once

#include <QFont>

#include "platform/Font.h"

namespace platform {

struct Font::Impl {
    FontSpec spec;
    QFont font;
};

// The Qt font behind a Font, for the platform layer's own classes.
struct FontAccess {
    // The font to draw with; Qt's default font for a null Font.
    static QFont ToQFont(const Font& font);
};

} // namespace platform
