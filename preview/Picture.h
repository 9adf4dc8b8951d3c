#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace preview {

// A plain picture: rows top-down, each pixel 0xAARRGGBB (in memory on a little-endian machine the
// bytes are blue, green, red, alpha). Pictures made by this module are opaque (alpha 0xFF).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // width * height entries

    // A picture of the given size filled with one colour; an empty picture when a side is not
    // positive.
    static Picture Filled(int width, int height, uint32_t colour);

    // The pixel at (x, y); the caller keeps x and y inside the picture.
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // The first pixel of row y; the caller keeps y inside the picture.
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// An opaque colour from its red, green and blue parts.
constexpr uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
}

} // namespace preview
