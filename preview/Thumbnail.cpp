#include "preview/Thumbnail.h"

#include <algorithm>
#include <cstring>

namespace preview {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kColourMask = 0x00FFFFFFu;
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

int ScaledUnits(int units, float scaleFactor) {
    // A scale outside any screen's range (or not a number) would make the cell size meaningless.
    if (!(scaleFactor >= 0.0f && scaleFactor <= 16.0f)) {
        scaleFactor = 1.0f;
    }
    return static_cast<int>(static_cast<float>(units) * scaleFactor);
}

// A picture that fits the cell less a tenth on each side is centred as it is; a larger one is
// shrunk into that box with its aspect ratio (held as a float) kept, and centred across.
Placement Place(int cellWidth, int cellHeight, int width, int height) {
    const int mx = cellWidth / 10;
    const int my = cellHeight / 10;
    const int aw = cellWidth - 2 * mx;
    const int ah = cellHeight - 2 * my;
    if (width <= aw && height <= ah) {
        return {(cellWidth - width) / 2, (cellHeight - height) / 2, width, height};
    }
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    if (static_cast<float>(aw) / static_cast<float>(ah) < fw / fh) {
        // A thin line is kept one pixel thick rather than shrunk away.
        const int shrunk = std::max(1, static_cast<int>(fh / (fw / static_cast<float>(aw))));
        return {mx, my + (ah - shrunk) / 2, aw, shrunk};
    }
    const int shrunk = std::max(1, static_cast<int>(fw / (fh / static_cast<float>(ah))));
    return {mx + (aw - shrunk) / 2, my, shrunk, ah};
}

// A picture on a black background is shown as it is; any other is inverted. The background is
// the top-left colour when the top-right or bottom-left corner repeats it, white otherwise.
bool ShowsInverted(const Picture& picture) {
    const uint32_t corner = picture.At(0, 0) & kColourMask;
    const bool repeated = corner == (picture.At(picture.width - 1, 0) & kColourMask) ||
                          corner == (picture.At(0, picture.height - 1) & kColourMask);
    const uint32_t background = repeated ? corner : (kWhite & kColourMask);
    return background != (kBlack & kColourMask);
}

uint32_t Shown(uint32_t pixel, bool inverted) {
    return kOpaque | ((inverted ? ~pixel : pixel) & kColourMask);
}

void CopyInto(const Picture& picture, Picture& cell, const Placement& place, bool inverted) {
    for (int y = 0; y < place.height; ++y) {
        const uint32_t* src = picture.Row(y);
        uint32_t* dst = cell.Row(place.y + y) + place.x;
        for (int x = 0; x < place.width; ++x) {
            dst[x] = Shown(src[x], inverted);
        }
    }
}

// Each colour part of the kept pixel: the lightest of the pixels merged into it on a black
// background, the darkest (before inversion) on a light one, so thin lines survive shrinking.
void Merge(uint8_t* into, const uint8_t* from, size_t count, bool keepLight) {
    if (keepLight) {
        for (size_t i = 0; i < count; ++i) {
            into[i] = std::max(into[i], from[i]);
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            into[i] = std::min(into[i], from[i]);
        }
    }
}

// Shrinks by merging, for each placed pixel, the block of picture pixels that maps onto it: the
// rows of a block first (a straight run of bytes), then the columns.
void ShrinkInto(const Picture& picture, Picture& cell, const Placement& place, bool inverted) {
    const bool keepLight = !inverted;
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    std::vector<uint8_t> rows(rowBytes);
    for (int y = 0; y < place.height; ++y) {
        const int64_t y0 = int64_t{y} * picture.height / place.height;
        const int64_t y1 = std::max(int64_t{y + 1} * picture.height / place.height, y0 + 1);
        std::memcpy(rows.data(), picture.Row(static_cast<int>(y0)), rowBytes);
        for (int64_t row = y0 + 1; row < y1; ++row) {
            Merge(rows.data(), reinterpret_cast<const uint8_t*>(picture.Row(static_cast<int>(row))),
                  rowBytes, keepLight);
        }
        uint32_t* dst = cell.Row(place.y + y) + place.x;
        for (int x = 0; x < place.width; ++x) {
            const int64_t x0 = int64_t{x} * picture.width / place.width;
            const int64_t x1 = std::max(int64_t{x + 1} * picture.width / place.width, x0 + 1);
            uint8_t merged[4];
            std::memcpy(merged, rows.data() + x0 * 4, 4);
            for (int64_t column = x0 + 1; column < x1; ++column) {
                Merge(merged, rows.data() + column * 4, 4, keepLight);
            }
            uint32_t pixel;
            std::memcpy(&pixel, merged, 4);
            dst[x] = Shown(pixel, inverted);
        }
    }
}

void DrawFrame(Picture& cell, uint32_t colour) {
    std::fill_n(cell.Row(0), cell.width, colour);
    std::fill_n(cell.Row(cell.height - 1), cell.width, colour);
    for (int y = 0; y < cell.height; ++y) {
        cell.At(0, y) = colour;
        cell.At(cell.width - 1, y) = colour;
    }
}

} // namespace

Picture ComposeThumbnail(const Picture* picture, int width, int height, float scaleFactor) {
    const uint32_t frame = height > 0 ? kDialogFrameColour : kListFrameColour;
    const int cellWidth = width > 0 ? width : ScaledUnits(kCellWidthUnits, scaleFactor);
    const int cellHeight = height > 0 ? height : ScaledUnits(kCellHeightUnits, scaleFactor);
    Picture cell = Picture::Filled(cellWidth, cellHeight, kBlack);
    if (cell.IsEmpty()) {
        return cell;
    }
    if (picture != nullptr && !picture->IsEmpty() &&
        picture->pixels.size() == static_cast<size_t>(picture->width) * picture->height) {
        const Placement place = Place(cellWidth, cellHeight, picture->width, picture->height);
        const bool inverted = ShowsInverted(*picture);
        if (place.width == picture->width && place.height == picture->height) {
            CopyInto(*picture, cell, place, inverted);
        } else {
            ShrinkInto(*picture, cell, place, inverted);
        }
    }
    DrawFrame(cell, frame);
    return cell;
}

} // namespace preview
