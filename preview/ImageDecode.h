#pragma once

#include "preview/RowSource.h"

#include <cstdint>
#include <memory>
#include <span>

namespace preview {

// A device-independent bitmap without its file header (header, colour table, rows), 1, 4, 8, 24
// or 32 bits uncompressed, rows bottom-up or (negative height) top-down. Rows are decoded as they
// are asked for, from the bytes, which outlive the source. Null when the header is malformed or
// the rows do not fit in the bytes.
std::unique_ptr<RowSource> OpenDib(std::span<const uint8_t> dib);

// A PNG picture, decoded at once, transparent pixels laid over white. Null when the data is
// malformed or declares more pixels than its compressed data could hold.
std::unique_ptr<RowSource> OpenPng(std::span<const uint8_t> png);

} // namespace preview
