#include "preview/Thumbnail.h"

#include "base/Scale.h"
#include "preview/RowSource.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    if (!(scaleFactor >= 0.0f && scaleFactor <= 16.0f))
        scaleFactor = 1.0f;
    return base::ScaledUnits(scaleFactor, static_cast<float>(units));
}

// A picture that fits the cell less a tenth on each side is centred as it is; a larger one is
// shrunk into that box with its aspect ratio (held as a float) kept, and centred across.
Placement Place(int cellWidth, int cellHeight, int width, int height) {
    const int mx = cellWidth / 10;
    const int my = cellHeight / 10;
    const int aw = cellWidth - 2 * mx;
    const int ah = cellHeight - 2 * my;
    if (width <= aw && height <= ah)
        return {(cellWidth - width) / 2, (cellHeight - height) / 2, width, height};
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
bool ShowsInverted(RowSource& rows) {
    const uint32_t* top = rows.Row(0);
    const uint32_t corner = top[0] & kColourMask;
    const uint32_t topRight = top[rows.Width() - 1] & kColourMask;
    const uint32_t bottomLeft = rows.Row(rows.Height() - 1)[0] & kColourMask;
    const uint32_t background =
        corner == topRight || corner == bottomLeft ? corner : (kWhite & kColourMask);
    return background != (kBlack & kColourMask);
}

uint32_t Shown(uint32_t pixel, bool inverted) {
    return kOpaque | ((inverted ? ~pixel : pixel) & kColourMask);
}

void CopyInto(RowSource& rows, Picture& cell, const Placement& place, bool inverted) {
    for (int y = 0; y < place.height; ++y) {
        const uint32_t* src = rows.Row(y);
        uint32_t* dst = cell.Row(place.y + y) + place.x;
        for (int x = 0; x < place.width; ++x)
            dst[x] = Shown(src[x], inverted);
    }
}

// Each colour part of a kept pixel is the lightest of the pixels merged into it on a black
// background, the darkest (before inversion) on a light one, so thin lines survive shrinking.
template <bool kKeepLight> uint8_t MergePart(uint8_t a, uint8_t b) {
    return kKeepLight ? std::max(a, b) : std::min(a, b);
}

template <bool kKeepLight>
void MergeBytes(uint8_t* __restrict into, const uint8_t* __restrict from, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(into + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + i),
                         kKeepLight ? _mm_max_epu8(a, b) : _mm_min_epu8(a, b));
    }
#endif
    for (; i < count; ++i)
        into[i] = MergePart<kKeepLight>(into[i], from[i]);
}

template <bool kKeepLight> uint32_t MergePixels(const uint32_t* pixels, int count) {
#if defined(__SSE2__)
    __m128i merged = _mm_cvtsi32_si128(static_cast<int>(pixels[0]));
    for (int i = 1; i < count; ++i) {
        const __m128i next = _mm_cvtsi32_si128(static_cast<int>(pixels[i]));
        merged = kKeepLight ? _mm_max_epu8(merged, next) : _mm_min_epu8(merged, next);
    }
    return static_cast<uint32_t>(_mm_cvtsi128_si32(merged));
#else
    uint32_t merged = pixels[0];
    for (int i = 1; i < count; ++i) {
        MergeBytes<kKeepLight>(reinterpret_cast<uint8_t*>(&merged),
                               reinterpret_cast<const uint8_t*>(pixels + i), 4);
    }
    return merged;
#endif
}

// The first picture column or row merged into each placed one; entry n + 1 ends entry n.
std::vector<int> BlockStarts(int pictureSize, int placedSize) {
    std::vector<int> starts(static_cast<size_t>(placedSize) + 1);
    for (int i = 0; i <= placedSize; ++i)
        starts[i] = static_cast<int>(int64_t{i} * pictureSize / placedSize);
    return starts;
}

// Shrinks by merging, for each placed pixel, the block of picture pixels that maps onto it: the
// rows of a block first (a straight run of bytes), then the columns. Lightest parts are kept on
// the copied path, darkest parts on the inverted one.
template <bool kKeepLight> void ShrinkInto(RowSource& rows, Picture& cell, const Placement& place) {
    const size_t rowBytes = static_cast<size_t>(rows.Width()) * 4;
    const std::vector<int> rowStarts = BlockStarts(rows.Height(), place.height);
    const std::vector<int> columnStarts = BlockStarts(rows.Width(), place.width);
    std::vector<uint32_t> merged(static_cast<size_t>(rows.Width()));
    auto* mergedBytes = reinterpret_cast<uint8_t*>(merged.data());
    for (int y = 0; y < place.height; ++y) {
        std::memcpy(mergedBytes, rows.Row(rowStarts[y]), rowBytes);
        for (int row = rowStarts[y] + 1; row < rowStarts[y + 1]; ++row) {
            MergeBytes<kKeepLight>(mergedBytes, reinterpret_cast<const uint8_t*>(rows.Row(row)),
                                   rowBytes);
        }
        uint32_t* dst = cell.Row(place.y + y) + place.x;
        for (int x = 0; x < place.width; ++x) {
            const int first = columnStarts[x];
            const int count = std::max(columnStarts[x + 1] - first, 1);
            dst[x] = Shown(MergePixels<kKeepLight>(merged.data() + first, count), !kKeepLight);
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

Picture AllRows(RowSource& rows) {
    Picture picture;
    picture.width = rows.Width();
    picture.height = rows.Height();
    const size_t width = static_cast<size_t>(rows.Width());
    picture.pixels.reserve(width * rows.Height());
    for (int y = 0; y < rows.Height(); ++y) {
        const uint32_t* row = rows.Row(y);
        picture.pixels.insert(picture.pixels.end(), row, row + width);
    }
    return picture;
}

Picture ComposeCell(RowSource* rows, int width, int height, float scaleFactor) {
    const uint32_t frame = height > 0 ? kDialogFrameColour : kListFrameColour;
    const int cellWidth = width > 0 ? width : ScaledUnits(kCellWidthUnits, scaleFactor);
    const int cellHeight = height > 0 ? height : ScaledUnits(kCellHeightUnits, scaleFactor);
    Picture cell = Picture::Filled(cellWidth, cellHeight, kBlack);
    if (cell.IsEmpty())
        return cell;
    if (rows != nullptr && rows->Width() > 0 && rows->Height() > 0) {
        const Placement place = Place(cellWidth, cellHeight, rows->Width(), rows->Height());
        const bool inverted = ShowsInverted(*rows);
        if (place.width == rows->Width() && place.height == rows->Height())
            CopyInto(*rows, cell, place, inverted);
        else if (inverted)
            ShrinkInto<false>(*rows, cell, place);
        else
            ShrinkInto<true>(*rows, cell, place);
    }
    DrawFrame(cell, frame);
    return cell;
}

Picture ComposeThumbnail(const Picture* picture, int width, int height, float scaleFactor) {
    if (picture == nullptr || picture->IsEmpty() ||
        picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height)
        return ComposeCell(nullptr, width, height, scaleFactor);
    PictureRows rows(*picture);
    return ComposeCell(&rows, width, height, scaleFactor);
}

} // namespace preview
