#include "fuzz/preview/DwgPreviewFuzzBody.h"

#include "preview/DwgPreview.h"
#include "preview/Thumbnail.h"

#include <cstdlib>

namespace preview {

void FuzzDwgPreview(const uint8_t* data, size_t size) {
    const std::optional<Picture> picture = ReadDwgPreview(std::span<const uint8_t>(data, size));
    if (!picture) {
        return;
    }
    if (picture->IsEmpty() ||
        picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height) {
        std::abort();
    }
    const Picture cell = ComposeThumbnail(&*picture, 0, 0, 1.0f);
    const Picture dialogCell = ComposeThumbnail(&*picture, 80, 80, 1.0f);
    if (cell.pixels.size() != 132u * 80u || dialogCell.pixels.size() != 80u * 80u) {
        std::abort();
    }
}

} // namespace preview
