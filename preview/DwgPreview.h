#pragma once

#include "preview/Picture.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace preview {

// The preview picture stored in a drawing file: the first image entry of the file's image data,
// either a device-independent bitmap (1, 4, 8, 24 or 32 bits) or a PNG picture, as an opaque
// picture (transparent PNG pixels are laid over white). Only the preview entry is read, never the
// drawing. Nothing when the file cannot be read, is older than the versions that carry a preview,
// has no image entry, or is truncated or malformed; a hostile file never makes the reader read
// outside it or allocate more than its bytes could describe.
std::optional<Picture> ReadDwgPreview(const std::filesystem::path& path);

// The same reading over the whole file held in memory.
std::optional<Picture> ReadDwgPreview(std::span<const uint8_t> file);

// The thumbnail cell of a drawing's preview: ComposeThumbnail(ReadDwgPreview(path), width,
// height, scaleFactor), built without the full-size picture, which makes it faster. Nothing when
// the drawing has no readable preview (the caller then composes its default picture).
std::optional<Picture> ReadDwgThumbnail(const std::filesystem::path& path, int width, int height,
                                        float scaleFactor);
std::optional<Picture> ReadDwgThumbnail(std::span<const uint8_t> file, int width, int height,
                                        float scaleFactor);

} // namespace preview
