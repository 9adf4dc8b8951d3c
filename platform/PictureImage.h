#pragma once

#include "platform/Image.h"
#include "preview/Picture.h"

namespace platform {

// The picture as an opaque image of the same size; a null image for an empty picture.
Image ImageFromPicture(const preview::Picture& picture);

// The image as an opaque picture (alpha laid over white); an empty picture for a null image.
preview::Picture PictureFromImage(const Image& image);

} // namespace platform
