#include "preview/Bytes.h"
#include "preview/ImageDecode.h"

#include <array>
#include <climits>
#include <optional>
#include <vector>

namespace preview {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionMasks = 3;
constexpr uint32_t kOpaque = 0xFF000000u;

// Where the parts of a bitmap lie, every range already checked against the bytes.
struct DibLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    size_t paletteAt = 0;
    size_t paletteCount = 0;
    size_t rowsAt = 0;
    size_t stride = 0;
};

bool IsSupportedDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Masked 32-bit rows are read only in the plain blue, green, red byte order. The masks follow a
// 40-byte header or lie inside a larger one. Returns where the colour table starts, or 0.
size_t MaskedTableStart(std::span<const uint8_t> dib, uint32_t headerSize, int bits) {
    if (bits != 32 || dib.size() < kInfoHeaderSize + 12)
        return 0;
    if (ReadU32(dib, 40) != 0x00FF0000u || ReadU32(dib, 44) != 0x0000FF00u ||
        ReadU32(dib, 48) != 0x000000FFu)
        return 0;
    return headerSize == kInfoHeaderSize ? kInfoHeaderSize + 12 : headerSize;
}

// Where the colour table starts: after the header, or after the masks of masked 32-bit rows.
// 0 for a compression that is not read.
size_t TableStart(std::span<const uint8_t> dib, uint32_t headerSize, int bits) {
    switch (ReadU32(dib, 16)) {
    case kCompressionNone:
        return headerSize;
    case kCompressionMasks:
        return MaskedTableStart(dib, headerSize, bits);
    default:
        return 0;
    }
}

std::optional<DibLayout> ReadLayout(std::span<const uint8_t> dib) {
    if (dib.size() < kInfoHeaderSize)
        return std::nullopt;
    const uint32_t headerSize = ReadU32(dib, 0);
    const int32_t width = ReadI32(dib, 4);
    const int32_t height = ReadI32(dib, 8);
    DibLayout layout;
    layout.bits = ReadU16(dib, 14);
    if (headerSize < kInfoHeaderSize || headerSize > dib.size() || width <= 0 || height == 0 ||
        height == INT32_MIN || !IsSupportedDepth(layout.bits))
        return std::nullopt;
    size_t at = TableStart(dib, headerSize, layout.bits);
    // A colour count of 0 means every colour the depth can index; deeper rows carry their colours
    // themselves and any table they have is skipped.
    uint64_t count = ReadU32(dib, 32);
    if (layout.bits <= 8 && count == 0)
        count = uint64_t{1} << layout.bits;
    if (at == 0 || at > dib.size() || count * 4 > dib.size() - at)
        return std::nullopt;
    layout.paletteAt = at;
    layout.paletteCount = layout.bits <= 8 ? static_cast<size_t>(count) : 0;
    at += static_cast<size_t>(count * 4);
    const uint64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    const uint64_t stride = (static_cast<uint64_t>(width) * layout.bits + 31) / 32 * 4;
    if (stride > (dib.size() - at) / rows)
        return std::nullopt;
    layout.width = width;
    layout.height = static_cast<int>(rows);
    layout.topDown = height < 0;
    layout.rowsAt = at;
    layout.stride = static_cast<size_t>(stride);
    return layout;
}

// The colour table as opaque pixels; indices past the table's end read as black.
std::array<uint32_t, 256> ReadPalette(std::span<const uint8_t> dib, const DibLayout& layout) {
    std::array<uint32_t, 256> palette;
    palette.fill(kOpaque);
    const size_t count = std::min<size_t>(layout.paletteCount, palette.size());
    for (size_t i = 0; i < count; ++i)
        palette[i] = kOpaque | (ReadU32(dib, layout.paletteAt + i * 4) & 0x00FFFFFFu);
    return palette;
}

void DecodeIndexedRow(const uint8_t* src, uint32_t* dst, int width, int bits,
                      const std::array<uint32_t, 256>& palette) {
    if (bits == 8) {
        for (int x = 0; x < width; ++x)
            dst[x] = palette[src[x]];
        return;
    }
    const int perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bits * (x % perByte + 1);
        dst[x] = palette[(src[x / perByte] >> shift) & mask];
    }
}

// Blue, green, red bytes per pixel; the fourth byte of a 32-bit pixel is padding.
void DecodeDirectRow(const uint8_t* src, uint32_t* dst, int width, int bytesPerPixel) {
    for (int x = 0; x < width; ++x, src += bytesPerPixel)
        dst[x] = kOpaque | uint32_t{src[2]} << 16 | uint32_t{src[1]} << 8 | src[0];
}

class DibRows final : public RowSource {
public:
    DibRows(std::span<const uint8_t> dib, const DibLayout& layout)
        : RowSource(layout.width, layout.height), m_dib(dib), m_layout(layout),
          m_palette(ReadPalette(dib, layout)), m_row(static_cast<size_t>(layout.width)) {}

    const uint32_t* Row(int y) override {
        const int row = m_layout.topDown ? y : m_layout.height - 1 - y;
        const uint8_t* src = m_dib.data() + m_layout.rowsAt + row * m_layout.stride;
        if (m_layout.bits <= 8)
            DecodeIndexedRow(src, m_row.data(), m_layout.width, m_layout.bits, m_palette);
        else
            DecodeDirectRow(src, m_row.data(), m_layout.width, m_layout.bits / 8);
        return m_row.data();
    }

private:
    std::span<const uint8_t> m_dib;
    DibLayout m_layout;
    std::array<uint32_t, 256> m_palette;
    std::vector<uint32_t> m_row;
};

} // namespace

std::unique_ptr<RowSource> OpenDib(std::span<const uint8_t> dib) {
    const std::optional<DibLayout> layout = ReadLayout(dib);
    if (!layout)
        return nullptr;
    return std::make_unique<DibRows>(dib, *layout);
}

} // namespace preview
