#pragma once

#include <algorithm>
#include <optional>

#include "platform/Geometry.h"
#include "platform/Image.h"

// Looking at drawn pictures in tests.
namespace testsupport {

// A blue of the accent or hover colours: clearly more blue than red.
inline bool Bluish(platform::Color c) {
    return c.b > c.r + 40;
}

// The smallest rectangle holding every pixel of r for which pick holds; nullopt when none does.
template <class Pick>
std::optional<platform::Rect> Bounds(const platform::Image& image, platform::Rect r, Pick pick) {
    std::optional<platform::Rect> found;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!pick(image.Pixel(x, y)))
                continue;
            if (!found)
                found = platform::Rect{x, y, x + 1, y + 1};
            found->left = std::min(found->left, x);
            found->right = std::max(found->right, x + 1);
            found->top = std::min(found->top, y);
            found->bottom = std::max(found->bottom, y + 1);
        }
    return found;
}

} // namespace testsupport
