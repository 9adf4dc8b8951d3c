#include "fuzz/preview/DwgPreviewFuzzBody.h"

#include "preview/DwgPreview.h"
#include "preview/Thumbnail.h"

#include <cstdlib>

namespace preview {

void FuzzDwgPreview(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    const std::optional<Picture> picture = ReadDwgPreview(file);
    const std::optional<Picture> thumbnail = ReadDwgThumbnail(file, 0, 0, 1.0f);
    if (picture.has_value() != thumbnail.has_value())
        std::abort();
    if (!picture)
        return;
    if (picture->IsEmpty() ||
        picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height)
        std::abort();
    // The cell read straight from the file is the cell composed from the full picture.
    if (ComposeThumbnail(&*picture, 0, 0, 1.0f).pixels != thumbnail->pixels)
        std::abort();
    if (ComposeThumbnail(&*picture, 80, 80, 1.0f).pixels.size() != 80u * 80u)
        std::abort();
}

} // namespace preview
