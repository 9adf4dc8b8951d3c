#include <gtest/gtest.h>

#include <vector>

#include "platform/Font.h"
#include "platform/Image.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TestFolders.h"

using namespace platform;

namespace {

TEST(Font, TheSystemFaceResolvesToTheChineseFont) {
    Font font = Font::Create({18, 400, false});
    EXPECT_EQ(font.ResolvedFamily(), u"WenQuanYi Micro Hei");
    EXPECT_EQ(font.Spec(), (FontSpec{18, 400, false}));
    EXPECT_TRUE(Font().IsNull());
}

TEST(Font, HeightIsTheCellHeight) {
    // The base heights of the scale steps and the larger shared fonts.
    for (int height : {18, 19, 20, 21, 22, 24, 26, 35, 36, 40}) {
        Font font = Font::Create({height, 400, false});
        EXPECT_EQ(MeasureText(font, u"D").cy, height);
        EXPECT_EQ(MeasureText(font, u"").cy, height);
    }
}

TEST(Font, AChineseGlyphIsWiderThanALatinOne) {
    for (int weight : {400, 700}) {
        Font font = Font::Create({18, weight, false});
        int wide = MeasureText(font, u"画").cx;
        int narrow = MeasureText(font, u"D").cx;
        EXPECT_GT(wide, narrow) << "weight " << weight;
        EXPECT_GT(narrow, 0);
        EXPECT_EQ(MeasureText(font, u"").cx, 0);
        EXPECT_GE(MeasureText(font, u"画画").cx, 2 * wide - 1);
    }
}

TEST(Image, BuffersAndFilesRoundTrip) {
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255,
                                           1,   2, 3, 4, 5,   6, 7, 8, 9};
    Image image = Image::FromRgbBuffer(rgb, 3, 2);
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.Size(), (Size{3, 2}));
    EXPECT_EQ(image.Pixel(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.Pixel(2, 0), Rgb(0, 0, 255));
    EXPECT_EQ(image.Pixel(1, 1), Rgb(4, 5, 6));
    EXPECT_EQ(image.Alpha(1, 1), 255);
    EXPECT_EQ(image.Pixel(3, 0), Rgb(0, 0, 0)) << "outside is black";

    std::filesystem::path file = testsupport::FreshFolder("image") / "图片.png";
    ASSERT_TRUE(image.SavePng(file));
    Image loaded;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.Size(), image.Size());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(loaded.Pixel(x, y), image.Pixel(x, y));
}

TEST(Image, BadInputGivesANullImage) {
    const std::vector<std::uint8_t> garbage = {0x89, 'P', 'N', 'G', 0, 1, 2};
    const std::vector<std::uint8_t> shortRgb(3 * 4 - 1, 0);
    EXPECT_TRUE(Image::FromEncoded(garbage).IsNull());
    EXPECT_TRUE(Image::FromEncoded({}).IsNull());
    EXPECT_TRUE(Image::FromRgbBuffer(shortRgb, 2, 2).IsNull());
    EXPECT_TRUE(Image::FromRgbBuffer(shortRgb, 0, 2).IsNull());
    Image image;
    EXPECT_FALSE(image.Load("/no/such/picture.png"));
    EXPECT_TRUE(image.IsNull());
    EXPECT_FALSE(image.SavePng(testsupport::ScratchRoot() / "null.png"));
    image.Create({0, 5});
    EXPECT_TRUE(image.IsNull());
}

// A picture's folder is filled by the service: a named pipe or a device in a picture's place is
// no picture, and loading it does not wait for a writer.
TEST(Image, WhatIsNotARegularFileIsNoPicture) {
    using testsupport::NonRegularKind;
    const std::filesystem::path folder = testsupport::FreshFolder("image");
    for (NonRegularKind kind : {NonRegularKind::NamedPipe, NonRegularKind::Device}) {
        const std::filesystem::path thing = testsupport::MakeNonRegular(kind, folder / "key.png");
        ASSERT_FALSE(thing.empty()) << testsupport::KindName(kind);
        const std::optional<bool> loaded = testsupport::WithinASecond([thing] {
            Image image;
            return image.Load(thing) || !image.IsNull();
        });
        EXPECT_EQ(loaded, std::optional(false)) << testsupport::KindName(kind);
    }
}

TEST(Image, CopiesAreIndependentAndCopyClips) {
    Image a;
    a.Create({4, 4}, Rgb(10, 20, 30));
    Image b = a;
    b.SetPixel(0, 0, Rgb(1, 1, 1));
    EXPECT_EQ(a.Pixel(0, 0), Rgb(10, 20, 30));
    Image part = a.Copy({2, 2, 10, 10});
    EXPECT_EQ(part.Size(), (Size{2, 2}));
    EXPECT_TRUE(a.Copy({5, 5, 8, 8}).IsNull());
    Image alpha;
    alpha.Create({2, 2}, Rgb(0, 0, 0), true);
    EXPECT_TRUE(alpha.HasAlpha());
    EXPECT_EQ(alpha.Alpha(0, 0), 0);
}

} // namespace
