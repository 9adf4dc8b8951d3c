#include "preview/Thumbnail.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.x << ", " << box.y << ") " << box.width << " x " << box.height;
}

// The smallest box holding every pixel inside the frame that is not black.
Box LitBox(const Picture& cell) {
    int left = cell.width, top = cell.height, right = -1, bottom = -1;
    for (int y = 1; y + 1 < cell.height; ++y) {
        for (int x = 1; x + 1 < cell.width; ++x) {
            if (cell.At(x, y) != kBlack) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? Box{} : Box{left, top, right - left + 1, bottom - top + 1};
}

struct PlacementCase {
    const char* name;
    int pictureWidth;
    int pictureHeight;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    Box expected;
};

class ThumbnailPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ThumbnailPlacement, CentresOrShrinksIntoTheBox) {
    const PlacementCase& c = GetParam();
    // One colour throughout: the corners make it the background, so it shows inverted.
    const Picture picture = Picture::Filled(c.pictureWidth, c.pictureHeight, Rgb(200, 100, 50));
    const Picture cell = ComposeThumbnail(&picture, c.width, c.height, c.scale);
    const Box box = LitBox(cell);
    EXPECT_EQ(box, c.expected);
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            ASSERT_EQ(cell.At(x, y), Rgb(55, 155, 205)) << x << ", " << y;
}

// At scale 1 a list cell is 132 x 80 and the box 106 x 64 at (13, 8).
// clang-format off
const PlacementCase kPlacementCases[] = {
    {.name = "SmallCentred", .pictureWidth = 100, .pictureHeight = 50, .expected = {16, 15, 100, 50}},
    {.name = "WideShrunk", .pictureWidth = 400, .pictureHeight = 100, .expected = {13, 27, 106, 26}},
    {.name = "FillsTheBoxExactly", .pictureWidth = 106, .pictureHeight = 64, .expected = {13, 8, 106, 64}},
    {.name = "TallShrunk", .pictureWidth = 50, .pictureHeight = 200, .expected = {58, 8, 16, 64}},
    {.name = "SameRatioAsTheBox", .pictureWidth = 212, .pictureHeight = 128, .expected = {13, 8, 106, 64}},
    {.name = "OneRowStaysVisible", .pictureWidth = 1000, .pictureHeight = 1, .expected = {13, 39, 106, 1}},
    {.name = "ScaledCell", .pictureWidth = 400, .pictureHeight = 100, .scale = 1.5f, .expected = {19, 40, 160, 40}},
    {.name = "ScaleTruncated", .pictureWidth = 100, .pictureHeight = 50, .scale = 1.28f, .expected = {34, 26, 100, 50}},
    {.name = "DialogCell", .pictureWidth = 100, .pictureHeight = 100, .width = 80, .height = 80, .expected = {8, 8, 64, 64}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cells, ThumbnailPlacement, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct InversionCase {
    const char* name;
    uint32_t fill;
    uint32_t topLeft;
    uint32_t topRight;
    uint32_t bottomLeft;
    bool inverted;
};

class ThumbnailInversion : public ::testing::TestWithParam<InversionCase> {};

TEST_P(ThumbnailInversion, ShowsALightDrawingOnBlack) {
    const InversionCase& c = GetParam();
    Picture picture = Picture::Filled(5, 5, c.fill);
    picture.At(0, 0) = c.topLeft;
    picture.At(4, 0) = c.topRight;
    picture.At(0, 4) = c.bottomLeft;
    picture.At(2, 2) = Rgb(10, 20, 30);
    const Picture cell = ComposeThumbnail(&picture, 0, 0, 1.0f);
    // A 5 x 5 picture lies unscaled at (63, 37).
    EXPECT_EQ(cell.At(65, 39), c.inverted ? Rgb(245, 235, 225) : Rgb(10, 20, 30));
    EXPECT_EQ(cell.At(64, 38), c.inverted ? Rgb(255, 255, 255) - (c.fill & 0xFFFFFF) : c.fill);
}

constexpr uint32_t kLilac = Rgb(200, 200, 255);

// clang-format off
const InversionCase kInversionCases[] = {
    {.name = "WhiteCorners", .fill = kWhite, .topLeft = kWhite, .topRight = kWhite, .bottomLeft = kWhite, .inverted = true},
    {.name = "BlackCorners", .fill = kBlack, .topLeft = kBlack, .topRight = kBlack, .bottomLeft = kBlack, .inverted = false},
    {.name = "BlackRepeatedBelow", .fill = kWhite, .topLeft = kBlack, .topRight = kWhite, .bottomLeft = kBlack, .inverted = false},
    {.name = "BlackRepeatedRight", .fill = kWhite, .topLeft = kBlack, .topRight = kBlack, .bottomLeft = kWhite, .inverted = false},
    {.name = "BlackNotRepeated", .fill = kBlack, .topLeft = kBlack, .topRight = kWhite, .bottomLeft = kWhite, .inverted = true},
    {.name = "ColouredBackground", .fill = kLilac, .topLeft = kLilac, .topRight = kLilac, .bottomLeft = kLilac, .inverted = true},
    {.name = "DarkCornersAllDiffer", .fill = kBlack, .topLeft = Rgb(1, 1, 1), .topRight = Rgb(2, 2, 2), .bottomLeft = Rgb(3, 3, 3), .inverted = true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Corners, ThumbnailInversion, ::testing::ValuesIn(kInversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    int width;
    int height;
    float scale;
    int cellWidth;
    int cellHeight;
    uint32_t frame;
};

class ThumbnailFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ThumbnailFrame, FramesABlackCellWithoutPicture) {
    const FrameCase& c = GetParam();
    const Picture empty;
    for (const Picture* picture : {static_cast<const Picture*>(nullptr), &empty}) {
        const Picture cell = ComposeThumbnail(picture, c.width, c.height, c.scale);
        ASSERT_EQ(cell.width, c.cellWidth);
        ASSERT_EQ(cell.height, c.cellHeight);
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                const bool border = x == 0 || y == 0 || x == cell.width - 1 || y == cell.height - 1;
                ASSERT_EQ(cell.At(x, y), border ? c.frame : kBlack) << x << ", " << y;
            }
        }
    }
}

// clang-format off
const FrameCase kFrameCases[] = {
    {.name = "ListCell", .width = 0, .height = 0, .scale = 1.0f, .cellWidth = 132, .cellHeight = 80, .frame = kListFrameColour},
    {.name = "ListCellScaled", .width = 0, .height = 0, .scale = 2.0f, .cellWidth = 264, .cellHeight = 160, .frame = kListFrameColour},
    {.name = "NegativeHeightIsAListCell", .width = 0, .height = -3, .scale = 1.0f, .cellWidth = 132, .cellHeight = 80, .frame = kListFrameColour},
    {.name = "DialogCell", .width = 80, .height = 80, .scale = 1.28f, .cellWidth = 80, .cellHeight = 80, .frame = kDialogFrameColour},
    {.name = "DefaultWidthGivenHeight", .width = 0, .height = 50, .scale = 1.0f, .cellWidth = 132, .cellHeight = 50, .frame = kDialogFrameColour},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sizes, ThumbnailFrame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A one-pixel line across each axis of a 400 x 100 picture must survive shrinking to 106 x 26,
// dark on a white drawing (shown inverted) as well as light on a black one.
struct ThinLineCase {
    const char* name;
    uint32_t background;
    uint32_t line;
};

class ThumbnailThinLines : public ::testing::TestWithParam<ThinLineCase> {};

TEST_P(ThumbnailThinLines, SurviveShrinking) {
    const ThinLineCase& c = GetParam();
    Picture picture = Picture::Filled(400, 100, c.background);
    for (int x = 0; x < 400; ++x)
        picture.At(x, 50) = c.line;
    for (int y = 0; y < 100; ++y)
        picture.At(201, y) = c.line;
    const Picture cell = ComposeThumbnail(&picture, 0, 0, 1.0f);
    int whiteRows = 0, whiteColumns = 0, white = 0;
    for (int y = 27; y < 27 + 26; ++y) {
        int inRow = 0;
        for (int x = 13; x < 13 + 106; ++x)
            inRow += cell.At(x, y) == kWhite;
        whiteRows += inRow == 106;
        white += inRow;
    }
    for (int x = 13; x < 13 + 106; ++x) {
        int inColumn = 0;
        for (int y = 27; y < 27 + 26; ++y)
            inColumn += cell.At(x, y) == kWhite;
        whiteColumns += inColumn == 26;
    }
    EXPECT_EQ(whiteRows, 1);
    EXPECT_EQ(whiteColumns, 1);
    EXPECT_EQ(white, 106 + 26 - 1); // the rest stays black
}

INSTANTIATE_TEST_SUITE_P(Drawings, ThumbnailThinLines,
                         ::testing::Values(ThinLineCase{"DarkOnWhite", kWhite, kBlack},
                                           ThinLineCase{"LightOnBlack", kBlack, kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace preview
