#include "preview/ImageDecode.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace preview {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as BGRA bytes");

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Deflate cannot expand its input by more than about 1032 times.
constexpr uint64_t kDeflateRatio = 1032;
// Previews are small pictures; no side of one is near this.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{16} << 20;

uint32_t ReadBigEndian(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The bytes of compressed picture data, summed over the data chunks that lie inside the span.
uint64_t CompressedBytes(std::span<const uint8_t> png) {
    uint64_t total = 0;
    size_t at = sizeof kSignature;
    while (png.size() - at >= 12) {
        const uint64_t length = ReadBigEndian(png.data() + at);
        if (length > png.size() - at - 12)
            break;
        if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0)
            total += length;
        at += static_cast<size_t>(length) + 12;
    }
    return total;
}

// Bits of one pixel from the header's depth and colour type (grey, colour, palette, grey and
// alpha, colour and alpha).
uint64_t PixelBits(uint8_t depth, uint8_t colourType) {
    switch (colourType) {
    case 2:
        return depth * 3u;
    case 4:
        return depth * 2u;
    case 6:
        return depth * 4u;
    default:
        return depth;
    }
}

// Whether the declared size is one the data could describe: its filtered rows fit in what the
// compressed data can expand to. The header chunk has been checked by the time this is asked.
bool IsPlausibleSize(std::span<const uint8_t> png, const png_image& image) {
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide || uint64_t{image.width} * image.height > kMaxPixels ||
        png.size() < 26)
        return false;
    const uint64_t rowBytes = (uint64_t{image.width} * PixelBits(png[24], png[25]) + 7) / 8 + 1;
    return rowBytes * image.height <= CompressedBytes(png) * kDeflateRatio + 64;
}

// A straight-alpha pixel over white, opaque.
uint32_t OverWhite(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0xFF)
        return pixel;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t part = (pixel >> shift) & 0xFF;
        out |= ((part * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// A palette picture: libpng only unpacks the indices, and the colours are looked up a row at a
// time as rows are asked for, which is several times faster than letting libpng expand every
// pixel.
class IndexedRows final : public RowSource {
public:
    IndexedRows(int width, int height)
        : RowSource(width, height), m_indices(new uint8_t[static_cast<size_t>(width) * height]),
          m_row(static_cast<size_t>(width)) {}

    // Reads the indices and the colours; false when libpng fails. Frees the reading state.
    bool Finish(png_image& image) {
        image.format = PNG_FORMAT_BGRA_COLORMAP;
        if (!png_image_finish_read(&image, nullptr, m_indices.get(), 0, m_colours))
            return false;
        for (uint32_t& colour : m_colours)
            colour = OverWhite(colour);
        return true;
    }

    const uint32_t* Row(int y) override {
        const uint8_t* indices = m_indices.get() + static_cast<size_t>(y) * Width();
        for (int x = 0; x < Width(); ++x)
            m_row[x] = m_colours[indices[x]];
        return m_row.data();
    }

private:
    std::unique_ptr<uint8_t[]> m_indices; // left uninitialised: libpng writes every index
    uint32_t m_colours[256] = {};
    std::vector<uint32_t> m_row;
};

// Any other picture, expanded by libpng to blue, green, red and alpha bytes, which are 0xAARRGGBB
// pixels on a little-endian machine.
class DirectRows final : public RowSource {
public:
    DirectRows(int width, int height) : RowSource(width, height) {
        m_picture.width = width;
        m_picture.height = height;
        m_picture.pixels.resize(static_cast<size_t>(width) * height);
    }

    bool Finish(png_image& image) {
        image.format = PNG_FORMAT_BGRA;
        if (!png_image_finish_read(&image, nullptr, m_picture.pixels.data(), 0, nullptr))
            return false;
        for (uint32_t& pixel : m_picture.pixels)
            pixel = OverWhite(pixel);
        return true;
    }

    const uint32_t* Row(int y) override { return m_picture.Row(y); }

private:
    Picture m_picture;
};

template <typename Rows> std::unique_ptr<RowSource> Finish(png_image& image) {
    auto rows =
        std::make_unique<Rows>(static_cast<int>(image.width), static_cast<int>(image.height));
    const bool read = rows->Finish(image);
    png_image_free(&image); // finishing frees it already; a second call does nothing
    if (!read)
        return nullptr;
    return rows;
}

} // namespace

std::unique_ptr<RowSource> OpenPng(std::span<const uint8_t> png) {
    if (png.size() < sizeof kSignature || std::memcmp(png.data(), kSignature, 8) != 0)
        return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return nullptr;
    if (!IsPlausibleSize(png, image)) {
        png_image_free(&image);
        return nullptr;
    }
    if ((image.format & PNG_FORMAT_FLAG_COLORMAP) != 0)
        return Finish<IndexedRows>(image);
    return Finish<DirectRows>(image);
}

} // namespace preview
