#include "tests/preview/ReadBothWays.h"

#include <climits>

namespace preview::testing {
namespace {

constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kRed = Rgb(255, 0, 0);
constexpr uint32_t kGreen = Rgb(0, 255, 0);
constexpr uint32_t kBlue = Rgb(0, 0, 255);
constexpr uint32_t kOdd = Rgb(9, 8, 7);

// A colour table of `total` entries: black, red, green and blue first, then grey, with entry 200
// (when there is one) kOdd.
Bytes Palette(size_t total) {
    const uint32_t first[] = {kBlack, kRed, kGreen, kBlue};
    Bytes table;
    for (size_t i = 0; i < total; ++i) {
        const uint32_t c = i < 4 ? first[i] : i == 200 ? kOdd : Rgb(128, 128, 128);
        table.insert(table.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
    }
    return table;
}

Bytes Hex(std::string_view text) {
    Bytes bytes;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(
            static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// Pixels named by letters: K black, R red, G green, B blue, O kOdd, a b c the colours 3 2 1,
// 6 5 4 and 9 8 7; spaces are ignored.
std::vector<uint32_t> Pixels(std::string_view letters) {
    constexpr std::string_view kNames = "KRGBOabc";
    const uint32_t colours[] = {kBlack, kRed,         kGreen,       kBlue,
                                kOdd,   Rgb(3, 2, 1), Rgb(6, 5, 4), Rgb(9, 8, 7)};
    std::vector<uint32_t> pixels;
    for (char letter : letters)
        if (const size_t at = kNames.find(letter); at != std::string_view::npos)
            pixels.push_back(colours[at]);
    return pixels;
}

// Every case is a 3 x 2 picture, so each row carries padding. Rows are given as stored (bottom
// row first unless the height is negative); the expected pixels top row first.
struct DibCase {
    const char* name;
    uint16_t bits;
    int32_t height = 2;
    uint32_t count = 0; // the header's colour count
    size_t table = 0;   // colour table entries actually present
    bool masks = false; // 32-bit rows with the plain colour masks
    const char* rows;
    const char* expected;
};

class DibRead : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibRead, DecodesRowsAndColours) {
    const DibCase& c = GetParam();
    const Bytes dib =
        MakeDib({.width = 3,
                 .height = c.height,
                 .bits = c.bits,
                 .colourCount = c.count,
                 .compression = c.masks ? 3u : 0u,
                 .palette = c.masks ? Hex("0000FF00 00FF0000 FF000000") : Palette(c.table),
                 .rows = Hex(c.rows)});
    const std::optional<Picture> picture =
        ReadBothWays(MakeDwg("AC1015", {{1, Bytes(80)}, {2, dib}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->pixels, Pixels(c.expected));
}

// clang-format off
const DibCase kDibCases[] = {
    {.name = "OneBit", .bits = 1, .count = 2, .table = 2, .rows = "A0000000 40000000", .expected = "KRK RKR"},
    {.name = "FourBitsCountZeroMeansSixteen", .bits = 4, .table = 16, .rows = "12300000 03200000", .expected = "KBG RGB"},
    {.name = "EightBitsCountZeroMeans256", .bits = 8, .table = 256, .rows = "0102C800 03000100", .expected = "BKR RGO"},
    {.name = "EightBitsTopDown", .bits = 8, .height = -2, .count = 4, .table = 4, .rows = "01020300 00000000", .expected = "RGB KKK"},
    {.name = "IndexPastShortTableIsBlack", .bits = 8, .count = 2, .table = 2, .rows = "0102FF00 01010100", .expected = "RRR RKK"},
    {.name = "TwentyFourBits", .bits = 24, .rows = "0000FF 00FF00 FF0000 000000  010203 040506 070809 000000", .expected = "abc RGB"},
    {.name = "TwentyFourBitsSkipTheirTable", .bits = 24, .count = 2, .table = 2, .rows = "0000FF 00FF00 FF0000 000000  010203 040506 070809 000000", .expected = "abc RGB"},
    {.name = "ThirtyTwoBitsFourthByteIsPadding", .bits = 32, .rows = "0000FF00 00FF007F FF0000FF  01020310 04050600 07080980", .expected = "abc RGB"},
    {.name = "ThirtyTwoBitsWithPlainMasks", .bits = 32, .masks = true, .rows = "0000FF00 00FF0000 FF000000  01020300 04050600 07080900", .expected = "abc RGB"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Depths, DibRead, ::testing::ValuesIn(kDibCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bitmaps that must give no picture: a valid 8-bit 3 x 2 bitmap with one field overwritten.
struct BadDibCase {
    const char* name;
    size_t at;      // the field's offset in the bitmap
    uint32_t value; // written as 32 bits, or 16 bits at offset 14 (the depth)
    bool cutLastByte = false;
};

class BadDib : public ::testing::TestWithParam<BadDibCase> {};

TEST_P(BadDib, GivesNoPicture) {
    const BadDibCase& c = GetParam();
    Bytes dib = MakeDib({.width = 3,
                         .height = 2,
                         .bits = 8,
                         .colourCount = 4,
                         .palette = Palette(4),
                         .rows = Bytes(8, 1)});
    ASSERT_TRUE(ReadBothWays(MakeDwg("AC1015", {{2, dib}})));
    if (c.cutLastByte)
        dib.pop_back();
    else if (c.at == 14)
        PutU16(dib, c.at, static_cast<uint16_t>(c.value));
    else
        PutU32(dib, c.at, c.value);
    EXPECT_FALSE(ReadBothWays(MakeDwg("AC1015", {{2, dib}})));
}

// clang-format off
const BadDibCase kBadDibCases[] = {
    {.name = "CoreHeader", .at = 0, .value = 12},
    {.name = "HeaderLongerThanEntry", .at = 0, .value = 0x10000},
    {.name = "ZeroWidth", .at = 4, .value = 0},
    {.name = "NegativeWidth", .at = 4, .value = uint32_t(-3)},
    {.name = "WidthPastEntry", .at = 4, .value = 0x7FFFFFFF},
    {.name = "ZeroHeight", .at = 8, .value = 0},
    {.name = "LowestHeight", .at = 8, .value = uint32_t(INT32_MIN)},
    {.name = "RowsPastEntry", .at = 8, .value = 0x7FFFFFFF},
    {.name = "SixteenBits", .at = 14, .value = 16},
    {.name = "TwoBits", .at = 14, .value = 2},
    {.name = "RunLengthCompressed", .at = 16, .value = 1},
    {.name = "MasksOnEightBits", .at = 16, .value = 3},
    {.name = "HugeColourCount", .at = 32, .value = 0xFFFFFFFF},
    {.name = "ColourCountPastEntry", .at = 32, .value = 7},
    {.name = "LastRowCut", .at = 0, .value = 0, .cutLastByte = true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Faults, BadDib, ::testing::ValuesIn(kBadDibCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DibRead, OtherMasksGiveNoPicture) {
    const Bytes redBlueSwapped = Hex("FF000000 00FF0000 0000FF00");
    const Bytes dib = MakeDib({.width = 3,
                               .height = 2,
                               .bits = 32,
                               .compression = 3,
                               .palette = redBlueSwapped,
                               .rows = Bytes(24, 7)});
    EXPECT_FALSE(ReadBothWays(MakeDwg("AC1015", {{2, dib}})));
}

} // namespace
} // namespace preview::testing
