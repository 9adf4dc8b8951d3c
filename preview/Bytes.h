#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace preview {

// Little-endian reads from a span; the caller has checked that the bytes are there.
inline uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}
inline int32_t ReadI32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<int32_t>(ReadU32(bytes, at));
}

} // namespace preview
