#pragma once

#include <QImage>

namespace skin {

// The skin's pictures other than the sprite sheet: the main window's background, the
// placeholder thumbnail, the scroll bar pieces and the application icon.
class BitmapResources {
public:
    // The main window's background at an image scale: white client, grey frame, light title and
    // status bars (29 units high). Opaque.
    static QImage Background(float imageScale);

    // The picture shown where a block has no thumbnail yet, width x height pixels, opaque
    // 24-bit: a grey picture frame on white (the thumbnail cell inverts it to light on black).
    static QImage Placeholder(int width, int height);

    // A scroll bar piece by its resource number (129 .. 135), opaque 24-bit; a null image for
    // any other number.
    static QImage ScrollPiece(int resource);

    // The application icon, size x size pixels with a transparent surround.
    static QImage AppIcon(int size);
};

} // namespace skin
