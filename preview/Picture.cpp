#include "preview/Picture.h"

namespace preview {

Picture Picture::Filled(int width, int height, uint32_t colour) {
    Picture picture;
    if (width <= 0 || height <= 0)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, colour);
    return picture;
}

} // namespace preview
