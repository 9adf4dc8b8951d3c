#pragma once

#include <cstdint>

#include "base/Geometry.h"

namespace platform {

using base::Point;
using base::Rect;
using base::RectOfSize;
using base::Size;

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{r, g, b};
}

} // namespace platform
