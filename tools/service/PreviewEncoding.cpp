#include "tools/service/PreviewEncoding.h"

#include <zlib.h>

namespace service {

namespace {

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBe32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBe32(out, static_cast<uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A zlib stream of the bytes. Previews are small, so a small window compresses them as well as
// the default one, and its state (about 40 KB instead of 270 KB) stays in the heap instead of
// being mapped and unmapped for every picture, which costs more than the compression itself.
std::string Deflate(const std::string& raw) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 12, 5, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, raw.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

} // namespace

std::string EncodeDib(const PreviewCanvas& canvas) {
    int width = canvas.Width();
    int height = canvas.Height();
    uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
    std::string out;
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(width), 4);
    PutLe(out, static_cast<uint32_t>(height), 4);
    PutLe(out, 1, 2); // planes
    PutLe(out, 8, 2); // bits per pixel
    PutLe(out, 0, 4); // no compression
    PutLe(out, stride * static_cast<uint32_t>(height), 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, 256, 4); // colours used
    PutLe(out, 0, 4);
    for (const Rgb& colour : canvas.Palette()) {
        out += static_cast<char>(colour.b);
        out += static_cast<char>(colour.g);
        out += static_cast<char>(colour.r);
        out += '\0';
    }
    // Rows bottom-up, each padded with zeros to a multiple of four bytes.
    const auto& pixels = canvas.Pixels();
    for (int y = height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(pixels.data()) + static_cast<size_t>(y) * width,
                   static_cast<size_t>(width));
        out.append(stride - static_cast<uint32_t>(width), '\0');
    }
    return out;
}

std::string EncodePng(const PreviewCanvas& canvas) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBe32(header, static_cast<uint32_t>(canvas.Width()));
    PutBe32(header, static_cast<uint32_t>(canvas.Height()));
    header +=
        std::string("\x08\x03\x00\x00\x00", 5); // 8 bits, palette, deflate, filter 0, no interlace
    PutChunk(out, "IHDR", header);
    std::string palette;
    for (const Rgb& colour : canvas.Palette()) {
        palette +=
            {static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b)};
    }
    PutChunk(out, "PLTE", palette);
    std::string raw;
    const auto& pixels = canvas.Pixels();
    for (int y = 0; y < canvas.Height(); ++y) {
        raw += '\0'; // filter type None
        raw.append(reinterpret_cast<const char*>(pixels.data()) + y * canvas.Width(),
                   static_cast<size_t>(canvas.Width()));
    }
    PutChunk(out, "IDAT", Deflate(raw));
    PutChunk(out, "IEND", "");
    return out;
}

} // namespace service
