#pragma once

#include <cstdint>

namespace xml {

// Byte-order-mark bits of a text file as read or to be written, plus internal open bits.
using FileFlags = uint32_t;

constexpr FileFlags kBomUtf16Le = 0x01;
constexpr FileFlags kBomUtf8 = 0x04;
constexpr FileFlags kBomUtf16Be = 0x80; // units are byte-swapped on read and write
constexpr FileFlags kOpenForReading = 0x10;
constexpr FileFlags kOpenForWriting = 0x20;
// Bits never handed back to a caller.
constexpr FileFlags kInternalFlags = 0x10 | 0x20 | 0x40;

} // namespace xml
