#include "tests/preview/ReadBothWays.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

namespace preview::testing {
namespace {

// A 2 x 1 bitmap whose left pixel is `left` and right pixel red.
Bytes TwoPixelDib(uint8_t leftBlue) {
    return MakeDib(
        {.width = 2, .height = 1, .bits = 24, .rows = {leftBlue, 0, 0, 0, 0, 255, 0, 0}});
}

Bytes WritePng(int width, int height, uint32_t format, const Bytes& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Used while the test tables are built, before any test runs: a failure leaves the bytes
    // empty, which the cases that use them then report.
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    png.resize(size);
    return png;
}

// A 2 x 1 PNG picture: blue, then red at half opacity.
Bytes TwoPixelPng() {
    return WritePng(2, 1, PNG_FORMAT_RGBA, {0, 0, 255, 255, 255, 0, 0, 128});
}

void AppendChunk(Bytes& png, const char* type, const Bytes& body) {
    AppendU32(png, 0);
    PutU32(png, png.size() - 4, __builtin_bswap32(static_cast<uint32_t>(body.size())));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    const uLong crc = crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt));
    AppendU32(png, __builtin_bswap32(static_cast<uint32_t>(crc)));
}

// A well-formed PNG whose header declares a colour picture far larger than its few compressed
// bytes could ever fill.
Bytes OversizedPng() {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header(13, 0);
    PutU32(header, 0, __builtin_bswap32(16000));
    PutU32(header, 4, __builtin_bswap32(16000));
    header[8] = 8;
    header[9] = 2;
    AppendChunk(png, "IHDR", header);
    Bytes zeros(1000, 0);
    Bytes packed(compressBound(zeros.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, zeros.data(), zeros.size());
    packed.resize(packedSize);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

const SyntheticEntry kHeader{1, Bytes(80)};
const SyntheticEntry kMetafile{3, Bytes(30, 1)};
const SyntheticEntry kDib7{2, TwoPixelDib(7)};
const SyntheticEntry kDib9{2, TwoPixelDib(9)};
const SyntheticEntry kOnePixelDib{2,
                                  MakeDib({.width = 1, .height = 1, .bits = 24, .rows = Bytes(4)})};
const SyntheticEntry kPng{6, TwoPixelPng()};
// Far past the head of the file that is read at once.
const SyntheticEntry kLargeDib{
    2, MakeDib({.width = 100, .height = 100, .bits = 24, .rows = Bytes(30000, 7)})};
const SyntheticEntry kPngBadSignature{6, [] {
                                          Bytes png = TwoPixelPng();
                                          png[1] = 'X';
                                          return png;
                                      }()};
const SyntheticEntry kPngCut{6, [] {
                                 Bytes png = TwoPixelPng();
                                 png.resize(png.size() / 2);
                                 return png;
                             }()};
const SyntheticEntry kPngOversized{6, OversizedPng()};

struct Patch {
    size_t at;
    uint32_t value;
};

// A made-up file, optionally with 32-bit fields overwritten and bytes cut from its end.
struct FileCase {
    const char* name;
    const char* version = "AC1015";
    std::vector<SyntheticEntry> entries;
    std::vector<Patch> patches = {};
    size_t cut = 0;
    int width = 0; // 0: no picture
    uint32_t firstPixel = 0;
};

class DwgRead : public ::testing::TestWithParam<FileCase> {};

TEST_P(DwgRead, GivesThePictureOrNone) {
    const FileCase& c = GetParam();
    Bytes file = MakeDwg(c.version, c.entries);
    for (const Patch& patch : c.patches)
        PutU32(file, patch.at, patch.value);
    file.resize(file.size() - std::min(c.cut, file.size()));
    const std::optional<Picture> picture = ReadBothWays(file);
    if (c.width == 0) {
        EXPECT_FALSE(picture);
        return;
    }
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->pixels.front(), c.firstPixel);
}

constexpr size_t kCountAt = kFirstEntryAt - 1;
constexpr size_t kSentinelAt = kDirectoryAddress;

// clang-format off
const FileCase kFileCases[] = {
    {.name = "BitmapAfterHeader", .entries = {kHeader, kDib7}, .width = 2, .firstPixel = Rgb(0, 0, 7)},
    {.name = "FirstOfTwoPictures", .version = "AC1021", .entries = {kHeader, kDib7, kOnePixelDib}, .width = 2, .firstPixel = Rgb(0, 0, 7)},
    {.name = "MetafilePassedOver", .version = "AC1014", .entries = {kMetafile, kDib9}, .width = 2, .firstPixel = Rgb(0, 0, 9)},
    {.name = "PictureFarIntoTheFile", .entries = {kHeader, kLargeDib}, .width = 100, .firstPixel = Rgb(7, 7, 7)},
    {.name = "EarliestVersion", .version = "AC1012", .entries = {kDib7}, .width = 2, .firstPixel = Rgb(0, 0, 7)},
    {.name = "PngAfterHeader", .version = "AC1032", .entries = {kHeader, kPng}, .width = 2, .firstPixel = Rgb(0, 0, 255)},
    {.name = "PngBeforeBitmap", .version = "AC1027", .entries = {kPng, kDib7}, .width = 2, .firstPixel = Rgb(0, 0, 255)},
    {.name = "Empty", .entries = {}, .cut = 1000},
    {.name = "CutBeforeAddress", .entries = {}, .cut = 39},
    {.name = "OlderVersion", .version = "AC1009", .entries = {kDib7}},
    {.name = "VersionNotDigits", .version = "AC10x5", .entries = {kDib7}},
    {.name = "NotADrawing", .version = "PK1015", .entries = {kDib7}},
    {.name = "AddressPastEnd", .entries = {kDib7}, .patches = {{0x0D, 0xFFFFFFF0}}},
    {.name = "SentinelCut", .entries = {}, .cut = 14},
    {.name = "WrongSentinel", .entries = {kDib7}, .patches = {{kSentinelAt + 12, 0}}},
    {.name = "CountZero", .entries = {}},
    {.name = "HeaderEntryOnly", .version = "AC1032", .entries = {kHeader}},
    {.name = "MetafileOnly", .entries = {kMetafile}},
    {.name = "EntriesPastEnd", .entries = {kMetafile}, .patches = {{kCountAt, 200}}},
    {.name = "EntryStartPastEnd", .entries = {kDib7}, .patches = {{kFirstEntryAt + 1, 0x7FFFFFFF}}},
    {.name = "EntryEndWrapsAround", .entries = {kDib7}, .patches = {{kFirstEntryAt + 1, 0xFFFFFFF0}, {kFirstEntryAt + 5, 0x20}}},
    {.name = "EntrySizeZero", .entries = {kDib7}, .patches = {{kFirstEntryAt + 5, 0}}},
    {.name = "EntryCut", .entries = {kDib7}, .cut = 1},
    {.name = "EntryFarIntoTheFileCut", .entries = {kHeader, kLargeDib}, .cut = 1},
    {.name = "PngSignatureWrong", .version = "AC1032", .entries = {kPngBadSignature}},
    {.name = "PngCut", .version = "AC1032", .entries = {kPngCut}},
    {.name = "PngLargerThanItsData", .version = "AC1032", .entries = {kPngOversized}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, DwgRead, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DwgRead, PngTransparencyLiesOverWhite) {
    const std::optional<Picture> picture = ReadBothWays(MakeDwg("AC1032", {{6, TwoPixelPng()}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, (std::vector<uint32_t>{Rgb(0, 0, 255), Rgb(255, 127, 127)}));
}

TEST(DwgRead, GreyPngBecomesOpaqueColour) {
    const Bytes png = WritePng(3, 1, PNG_FORMAT_GRAY, {0, 128, 255});
    const std::optional<Picture> picture = ReadBothWays(MakeDwg("AC1032", {{6, png}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels,
              (std::vector<uint32_t>{Rgb(0, 0, 0), Rgb(128, 128, 128), Rgb(255, 255, 255)}));
}

TEST(DwgRead, MissingFileOrFolderGivesNoPicture) {
    EXPECT_FALSE(ReadDwgPreview(std::filesystem::path(::testing::TempDir()) / "no-such.dwg"));
    EXPECT_FALSE(ReadDwgPreview(std::filesystem::path(::testing::TempDir())));
}

} // namespace
} // namespace preview::testing
