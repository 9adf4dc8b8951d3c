#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Canvas.h"
#include "platform/Image.h"

using namespace platform;

namespace {

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(41, 117, 230);

Image WhiteImage(int w, int h) {
    Image image;
    image.Create({w, h}, kWhite);
    return image;
}

bool Near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The bounding box of the pixels that differ from white; empty when there are none.
Rect InkBox(const Image& image) {
    Rect box{image.Width(), image.Height(), 0, 0};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) != kWhite)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box.IsEmpty() ? Rect{} : box;
}

TEST(Canvas, FillCoversTheRectangleWithoutItsRightAndBottomEdges) {
    Image image = WhiteImage(20, 20);
    {
        Canvas canvas(image);
        canvas.FillRect({2, 3, 6, 5}, kRed);
    }
    EXPECT_EQ(InkBox(image), (Rect{2, 3, 6, 5}));
    EXPECT_EQ(image.Pixel(2, 3), kRed);
    EXPECT_EQ(image.Pixel(5, 4), kRed);
}

TEST(Canvas, FrameLiesInsideTheRectangleWithItsPenWidth) {
    struct Case {
        int pen;
        Point inside; // first pixel inside the frame
    } cases[] = {{1, {3, 3}}, {2, {4, 4}}};
    for (const Case& c : cases) {
        Image image = WhiteImage(20, 20);
        {
            Canvas canvas(image);
            canvas.FrameRect({2, 2, 12, 10}, kBlue, c.pen);
        }
        EXPECT_EQ(InkBox(image), (Rect{2, 2, 12, 10})) << "pen " << c.pen;
        EXPECT_EQ(image.Pixel(2, 2), kBlue);
        EXPECT_EQ(image.Pixel(c.inside.x - 1, c.inside.y - 1), kBlue);
        EXPECT_EQ(image.Pixel(c.inside.x, c.inside.y), kWhite) << "pen " << c.pen;
        EXPECT_EQ(image.Pixel(11, 9), kBlue);
        EXPECT_EQ(image.Pixel(11 - c.pen, 9 - c.pen), kWhite);
    }
}

TEST(Canvas, RoundRectAndLinesStayInsideTheirBounds) {
    Image image = WhiteImage(40, 30);
    {
        Canvas canvas(image);
        canvas.RoundRect({5, 5, 35, 25}, {7, 7}, kBlue, kRed);
        canvas.Line({0, 28}, {39, 28}, kRed, 1);
    }
    EXPECT_EQ(image.Pixel(20, 15), kBlue) << "filled";
    EXPECT_TRUE(Near(image.Pixel(20, 5), kRed, 60)) << "border on the top edge";
    EXPECT_EQ(image.Pixel(5, 5), kWhite) << "the corner is rounded off";
    EXPECT_EQ(image.Pixel(20, 26), kWhite);
    EXPECT_EQ(image.Pixel(20, 28), kRed);
}

TEST(Canvas, DrawImageStretchesThePartGiven) {
    Image source;
    source.Create({4, 2}, kWhite);
    source.SetPixel(2, 0, kRed);
    source.SetPixel(3, 0, kRed);
    source.SetPixel(2, 1, kBlue);
    source.SetPixel(3, 1, kBlue);
    Image image = WhiteImage(40, 40);
    {
        Canvas canvas(image);
        canvas.DrawImage(source, {0, 0, 40, 40}, {2, 0, 4, 2}); // the right half only
    }
    // Stretching is smoothed, so colours near the seams may mix slightly.
    EXPECT_TRUE(Near(image.Pixel(5, 5), kRed, 8));
    EXPECT_TRUE(Near(image.Pixel(35, 10), kRed, 8));
    EXPECT_TRUE(Near(image.Pixel(5, 35), kBlue, 8));
    EXPECT_TRUE(Near(image.Pixel(35, 35), kBlue, 8));
}

TEST(Canvas, BlendingMixesAtTheGivenOpacity) {
    Image black;
    black.Create({10, 10}, Rgb(0, 0, 0));
    Image image = WhiteImage(30, 10);
    {
        Canvas canvas(image);
        canvas.AlphaBlend(black, {0, 0, 10, 10}, {0, 0, 10, 10}, 128);
        canvas.BlendRect({10, 0, 20, 10}, Rgb(43, 126, 236), 76);
        canvas.AlphaBlend(black, {20, 0, 30, 10}, {0, 0, 10, 10}, 0);
        canvas.DrawImage(Image(), {20, 0, 30, 10}); // a null image draws nothing
    }
    EXPECT_TRUE(Near(image.Pixel(5, 5), Rgb(127, 127, 127)));
    // 255 + (c - 255) * 76 / 255 for each channel.
    EXPECT_TRUE(Near(image.Pixel(15, 5), Rgb(192, 216, 249)));
    EXPECT_EQ(image.Pixel(25, 5), kWhite);
}

TEST(Canvas, TextIsPlacedByItsFlagsAndKeptInsideItsRectangle) {
    const Rect area{10, 10, 190, 50};
    struct Case {
        TextFlags flags;
        const char* where;
    } cases[] = {
        {TextFlags::SingleLine | TextFlags::VCenter, "left"},
        {TextFlags::SingleLine | TextFlags::VCenter | TextFlags::Center, "centre"},
        {TextFlags::SingleLine | TextFlags::VCenter | TextFlags::Right, "right"},
    };
    Font font = Font::Create({18, 400, false});
    for (const Case& c : cases) {
        Image image = WhiteImage(200, 60);
        {
            Canvas canvas(image);
            canvas.SetFont(font);
            canvas.SetTextColor(kRed);
            canvas.DrawText(u"名称：Velmora", area, c.flags);
        }
        Rect ink = InkBox(image);
        ASSERT_FALSE(ink.IsEmpty()) << c.where;
        EXPECT_GE(ink.left, area.left);
        EXPECT_LE(ink.right, area.right);
        EXPECT_LE(std::abs((ink.top + ink.bottom) - (area.top + area.bottom)), 8) << c.where;
        int leftGap = ink.left - area.left, rightGap = area.right - ink.right;
        if (std::string(c.where) == "left")
            EXPECT_LE(leftGap, 3);
        else if (std::string(c.where) == "right")
            EXPECT_LE(rightGap, 3);
        else
            EXPECT_LE(std::abs(leftGap - rightGap), 4);
    }
}

TEST(Canvas, EllipsisCutsTextThatDoesNotFit) {
    Font font = Font::Create({18, 400, false});
    const std::u16string text = u"本地收藏与云端不一致，是否同步替换云端数据？";
    Image clipped = WhiteImage(200, 40), elided = WhiteImage(200, 40);
    for (auto [image, flags] :
         {std::pair{&clipped, TextFlags::SingleLine},
          std::pair{&elided, TextFlags::SingleLine | TextFlags::EndEllipsis}}) {
        Canvas canvas(*image);
        canvas.SetFont(font);
        canvas.DrawText(text, {0, 0, 100, 40}, flags);
    }
    EXPECT_LE(InkBox(clipped).right, 100) << "text never leaves its rectangle";
    EXPECT_LE(InkBox(elided).right, 100);
    EXPECT_NE(InkBox(clipped), InkBox(elided)) << "the ellipsis replaces the cut characters";
}

} // namespace
