#include "DwgProbe.h"

#include "tools/service/DwgWriter.h"
#include "tools/service/PreviewCanvas.h"
#include "tools/service/PreviewEncoding.h"
#include "tools/service/TechnicalSketch.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

namespace service {
namespace {

using testing::FindPreview;
using testing::ReadBytes;

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

uint32_t Be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
}

PreviewCanvas SampleCanvas(int width, int height) {
    PreviewCanvas canvas(width, height, 7);
    DrawTechnicalSketch(canvas, 5, false);
    canvas.Plot(0, 0, 1); // top-left red, to check row order
    return canvas;
}

TEST(PreviewCanvasTest, StrokesHitTheirEndpointsAndClipAtTheEdges) {
    PreviewCanvas canvas(20, 10, 0);
    canvas.Line(0, 0, 9, 4, 7);
    int lit = 0;
    for (uint8_t p : canvas.Pixels())
        lit += p == 7;
    EXPECT_EQ(lit, 10); // one pixel per step along the longer axis
    EXPECT_EQ(canvas.At(0, 0), 7);
    EXPECT_EQ(canvas.At(9, 4), 7);
    canvas.Circle(10, 5, 3, 2);
    for (auto [x, y] : {std::pair{13, 5}, {7, 5}, {10, 2}, {10, 8}})
        EXPECT_EQ(canvas.At(x, y), 2) << x << "," << y;
    canvas.Line(-50, -50, 100, 100, 3); // crosses the picture; the rest is clipped
    EXPECT_EQ(canvas.At(5, 5), 3);
    PreviewCanvas empty(0, 5, 0);
    empty.Circle(0, 0, 4, 1);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_TRUE(empty.Pixels().empty());
}

TEST(PreviewEncodingTest, DibHasSaneHeaderPaletteAndBottomUpPaddedRows) {
    for (auto [width, height] : {std::pair{96, 60}, {181, 88}, {30, 24}}) {
        PreviewCanvas canvas = SampleCanvas(width, height);
        std::string dib = EncodeDib(canvas);
        uint32_t stride = (width + 3) & ~3;
        ASSERT_EQ(dib.size(), 40 + 1024 + stride * height) << width;
        EXPECT_EQ(Le(dib, 0, 4), 40u);
        EXPECT_EQ(Le(dib, 4, 4), uint32_t(width));
        EXPECT_EQ(Le(dib, 8, 4), uint32_t(height));
        EXPECT_EQ(Le(dib, 12, 2), 1u);
        EXPECT_EQ(Le(dib, 14, 2), 8u);
        EXPECT_EQ(Le(dib, 16, 4), 0u);
        EXPECT_EQ(Le(dib, 32, 4), 256u);
        EXPECT_EQ(dib.substr(40 + 4 * 1, 4), std::string("\x00\x00\xFF\x00", 4)); // red as BGR0
        // The top-left pixel is the first byte of the last row.
        EXPECT_EQ(uint8_t(dib[40 + 1024 + stride * (height - 1)]), 1);
        EXPECT_EQ(uint8_t(dib[40 + 1024 + stride * (height - 1) + 1]), canvas.At(1, 0));
    }
}

TEST(PreviewEncodingTest, PngChunksCheckAndPixelsInflateBack) {
    PreviewCanvas canvas = SampleCanvas(181, 88);
    std::string png = EncodePng(canvas);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::string types;
    std::string idat;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t length = Be32(png, at);
        std::string typed = png.substr(at + 4, 4 + length);
        EXPECT_EQ(Be32(png, at + 8 + length),
                  crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()));
        types += typed.substr(0, 4) + " ";
        if (typed.starts_with("IHDR")) {
            EXPECT_EQ(Be32(typed, 4), 181u);
            EXPECT_EQ(Be32(typed, 8), 88u);
            EXPECT_EQ(typed.substr(12, 5), std::string("\x08\x03\x00\x00\x00", 5));
        }
        if (typed.starts_with("IDAT"))
            idat += typed.substr(4);
        at += 12 + length;
    }
    EXPECT_EQ(types, "IHDR PLTE IDAT IEND ");
    uLongf rawSize = 88 * 182;
    std::string raw(rawSize, '\0');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
              Z_OK);
    ASSERT_EQ(rawSize, 88u * 182);
    for (int y = 0; y < 88; ++y) {
        ASSERT_EQ(raw[y * 182], '\0');
        ASSERT_EQ(raw.compare(y * 182 + 1, 181,
                              reinterpret_cast<const char*>(canvas.Pixels().data()) + y * 181, 181),
                  0)
            << "row " << y;
    }
}

// The real drawings lie beside the project, not in it; a checkout without them skips these.
const std::filesystem::path kRealDrawings = VELMORA_FIXTURES_DIR "/dwg/real";

TEST(DwgWriterTest, CheckValueMatchesARealR2000Header) {
    if (!std::filesystem::is_directory(kRealDrawings))
        GTEST_SKIP() << "no real drawings at " << kRealDrawings;
    std::string real = ReadBytes((kRealDrawings / "r2000_sample_2000.dwg").string());
    ASSERT_GT(real.size(), 0x51u);
    EXPECT_EQ(DwgCrc16(std::string_view(real).substr(0, 0x4F)), Le(real, 0x4F, 2));
}

TEST(DwgWriterTest, ProbeFindsTheRealPreviews) {
    struct Case {
        const char* file;
        int code;
    } cases[] = {
        {"r2000_sample_2000.dwg", 2}, {"r2018_sample_2018.dwg", 6}, {"r11_entities-2d.dwg", 0}};
    if (!std::filesystem::is_directory(kRealDrawings))
        GTEST_SKIP() << "no real drawings at " << kRealDrawings;
    for (const Case& c : cases) {
        auto preview = FindPreview(ReadBytes((kRealDrawings / c.file).string()));
        EXPECT_EQ(preview ? preview->code : 0, c.code) << c.file;
    }
}

TEST(DwgWriterTest, BothStylesCarryAValidHeaderAndTheirPreview) {
    PreviewCanvas canvas = SampleCanvas(180, 88);
    struct Case {
        DwgStyle style;
        std::string version;
        std::string preview;
        uint8_t code;
    } cases[] = {{DwgStyle::R2000, "AC1015", EncodeDib(canvas), 2},
                 {DwgStyle::R2018, "AC1032", EncodePng(canvas), 6}};
    for (const Case& c : cases) {
        std::string file = BuildDwgFile(c.style, c.preview);
        EXPECT_EQ(file.substr(0, 6), c.version);
        auto preview = FindPreview(file);
        ASSERT_TRUE(preview) << c.version;
        EXPECT_EQ(preview->code, c.code);
        EXPECT_TRUE(preview->data == c.preview);
        uint32_t image = Le(file, 0x0D, 4);
        uint32_t overall = Le(file, image + 16, 4);
        EXPECT_EQ(overall, 1 + 9 * 2 + 80 + c.preview.size()) << c.version;
        EXPECT_EQ(file.substr(image + 21 + overall - 1, 16),
                  "\xE0\xDA\x92\xF8\x2B\xC9\xD7\xD7\x62\xA8\x35\xC0\x62\xBB\xEF\xD4");
    }
}

TEST(DwgWriterTest, R2000HeaderLocatesSectionsAndChecksOut) {
    std::string file = BuildDwgFile(DwgStyle::R2000, EncodeDib(SampleCanvas(40, 30)));
    ASSERT_EQ(Le(file, 0x15, 4), 3u);
    size_t checkAt = 0x19 + 27;
    EXPECT_EQ(DwgCrc16(std::string_view(file).substr(0, checkAt)), Le(file, checkAt, 2));
    EXPECT_EQ(file.substr(checkAt + 2, 16),
              std::string("\x95\xA0\x4E\x28\x99\x82\x1A\xE5\x5E\x41\xE0\x5F\x9D\x3A\x4D\x00", 16));
    const char* starts[] = {"\xCF\x7B\x1F\x23", "\x8D\xA1\xC4\xB8"};
    for (int i = 0; i < 3; ++i) {
        size_t record = 0x19 + 9 * i;
        EXPECT_EQ(file[record], char(i));
        uint32_t at = Le(file, record + 1, 4);
        uint32_t size = Le(file, record + 5, 4);
        EXPECT_LE(at + size, file.size());
        if (i < 2)
            EXPECT_EQ(file.substr(at, 4), starts[i]);
    }
}

TEST(DwgWriterTest, R2018EncryptedHeaderDecodesToTheFileId) {
    std::string file = BuildDwgFile(DwgStyle::R2018, EncodePng(SampleCanvas(40, 30)));
    ASSERT_GE(file.size(), 0x100u);
    std::string plain;
    uint32_t seed = 1;
    for (int i = 0; i < 0x6C; ++i) {
        seed = seed * 0x343FD + 0x269EC3;
        plain += char(file[0x80 + i] ^ char(seed >> 16));
    }
    EXPECT_EQ(plain.substr(0, 12), std::string("AcFssFcAJMB\0", 12));
    uint32_t stored = Le(plain, 0x68, 4);
    plain.replace(0x68, 4, 4, '\0');
    EXPECT_EQ(stored, crc32(0, reinterpret_cast<const Bytef*>(plain.data()), plain.size()));
    EXPECT_EQ(Le(file, 0x0D, 4), 0x100u);
}

} // namespace
} // namespace service
