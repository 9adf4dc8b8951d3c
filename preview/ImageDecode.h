#pragma once

#include "preview/Picture.h"

#include <cstdint>
#include <optional>
#include <span>

namespace preview {

// A device-independent bitmap without its file header (header, colour table, rows), 1, 4, 8, 24
// or 32 bits uncompressed, rows bottom-up or (negative height) top-down. Nothing when the header
// is malformed or the rows do not fit in the bytes.
std::optional<Picture> DecodeDib(std::span<const uint8_t> dib);

// A PNG picture, transparent pixels laid over white. Nothing when the data is malformed or
// declares more pixels than its compressed data could hold.
std::optional<Picture> DecodePng(std::span<const uint8_t> png);

} // namespace preview
