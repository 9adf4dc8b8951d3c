#include <gtest/gtest.h>

#include <string>

#include "ui/controls/ButtonLook.h"

using platform::Color;
using platform::Rect;
using platform::Rgb;
using ui::ButtonFont;
using ui::ButtonLook;
using ui::ButtonShape;
using ui::ButtonState;
using ui::TextPlacement;

namespace {

constexpr Rect kSprite{160, 88, 176, 104};

ButtonLook Look(ButtonState state, float scale = 1.0f, float imageScale = 1.0f) {
    state.sprite = kSprite;
    return ui::LookOfButton(state, {80, 24}, scale, imageScale);
}

TEST(ButtonLook, FillsAndTextColoursOfTheTextKinds) {
    // clang-format off
    struct Case {
        const char* what;
        ButtonState state;
        ButtonShape shape;
        Color fill;  // the shape's fill, or the background without a shape
        Color text;
        ButtonFont font;
        TextPlacement place;
    } cases[] = {
        {"50 accepting", {.kind = 50, .hasLabel = true}, ButtonShape::Rounded, Rgb(41, 117, 230), Rgb(255, 255, 255), ButtonFont::Normal, TextPlacement::Centred},
        {"50 hovered", {.kind = 50, .hovered = true, .hasLabel = true}, ButtonShape::Rounded, Rgb(1, 106, 195), Rgb(255, 255, 255), ButtonFont::Normal, TextPlacement::Centred},
        {"50 active is not hovered", {.kind = 50, .active = true, .hasLabel = true}, ButtonShape::Rounded, Rgb(41, 117, 230), Rgb(255, 255, 255), ButtonFont::Normal, TextPlacement::Centred},
        {"51 declining", {.kind = 51, .hasLabel = true}, ButtonShape::Rounded, Rgb(242, 243, 245), Rgb(0, 0, 0), ButtonFont::Normal, TextPlacement::Centred},
        {"51 hovered", {.kind = 51, .hovered = true, .hasLabel = true}, ButtonShape::Rounded, Rgb(215, 217, 219), Rgb(0, 0, 0), ButtonFont::Normal, TextPlacement::Centred},
        {"52 red, large", {.kind = 52, .hasLabel = true}, ButtonShape::Rounded, Rgb(235, 83, 80), Rgb(255, 255, 255), ButtonFont::Large, TextPlacement::Centred},
        {"53 large accepting", {.kind = 53, .hovered = true, .hasLabel = true}, ButtonShape::Rounded, Rgb(1, 106, 195), Rgb(255, 255, 255), ButtonFont::Large, TextPlacement::Centred},
        {"4 tool", {.kind = 4, .hasLabel = true}, ButtonShape::Frame, Rgb(255, 255, 255), Rgb(51, 51, 51), ButtonFont::Normal, TextPlacement::Left},
        {"4 hovered", {.kind = 4, .hovered = true, .hasLabel = true}, ButtonShape::Frame, Rgb(225, 240, 253), Rgb(51, 51, 51), ButtonFont::Normal, TextPlacement::Left},
        {"4 disabled and hovered stays grey", {.kind = 4, .hovered = true, .enabled = false, .hasLabel = true}, ButtonShape::Frame, Rgb(255, 255, 255), Rgb(153, 153, 153), ButtonFont::Normal, TextPlacement::Left},
        {"5 link", {.kind = 5, .hasLabel = true}, ButtonShape::None, Rgb(255, 255, 255), Rgb(41, 117, 230), ButtonFont::Normal, TextPlacement::Left},
        {"5 hovered", {.kind = 5, .hovered = true, .hasLabel = true}, ButtonShape::None, Rgb(255, 255, 255), Rgb(54, 108, 179), ButtonFont::Normal, TextPlacement::Left},
        {"6 blue", {.kind = 6, .hasLabel = true}, ButtonShape::None, Rgb(41, 117, 230), Rgb(255, 255, 255), ButtonFont::Normal, TextPlacement::Centred},
        {"7 framed grey", {.kind = 7, .hasLabel = true}, ButtonShape::Frame, Rgb(242, 243, 245), Rgb(51, 51, 51), ButtonFont::Normal, TextPlacement::Centred},
        {"8 link on grey", {.kind = 8, .hasLabel = true}, ButtonShape::None, Rgb(242, 243, 245), Rgb(41, 117, 230), ButtonFont::Normal, TextPlacement::Left},
        {"9 active", {.kind = 9, .active = true, .hasLabel = true}, ButtonShape::None, Rgb(255, 255, 255), Rgb(41, 117, 230), ButtonFont::Normal, TextPlacement::Left},
        {"13 highlighted by active", {.kind = 13, .active = true, .hasLabel = true}, ButtonShape::Rounded, Rgb(1, 106, 195), Rgb(255, 255, 255), ButtonFont::Normal, TextPlacement::Centred},
        {"54 plain link", {.kind = 54, .hasLabel = true}, ButtonShape::None, Rgb(255, 255, 255), Rgb(0, 130, 240), ButtonFont::Normal, TextPlacement::Centred},
        {"54 hovered underlined", {.kind = 54, .hovered = true, .hasLabel = true}, ButtonShape::None, Rgb(255, 255, 255), Rgb(0, 130, 240), ButtonFont::Underline, TextPlacement::Centred},
        {"1 highlighted bold", {.kind = 1, .hovered = true, .hasLabel = true}, ButtonShape::None, Rgb(255, 255, 255), Rgb(41, 117, 230), ButtonFont::Bold, TextPlacement::Top},
        {"11 grey strip", {.kind = 11, .hasLabel = true}, ButtonShape::None, Rgb(242, 243, 245), Rgb(51, 51, 51), ButtonFont::Normal, TextPlacement::Left},
    };
    // clang-format on
    for (const Case& c : cases) {
        ButtonLook look = Look(c.state);
        EXPECT_EQ(look.shape, c.shape) << c.what;
        Color fill = c.shape == ButtonShape::None ? look.background : look.shapeFill;
        EXPECT_EQ(fill, c.fill) << c.what;
        EXPECT_EQ(look.textColor, c.text) << c.what;
        EXPECT_EQ(look.font, c.font) << c.what;
        EXPECT_EQ(look.text, c.place) << c.what;
    }
}

TEST(ButtonLook, BordersOfTheFramedKinds) {
    EXPECT_EQ(Look({.kind = 4}).shapeBorder, Rgb(183, 183, 183));
    EXPECT_EQ(Look({.kind = 4, .hovered = true}).shapeBorder, Rgb(41, 117, 230));
    EXPECT_EQ(Look({.kind = 4, .hovered = true, .enabled = false}).shapeBorder, Rgb(183, 183, 183));
    EXPECT_EQ(Look({.kind = 51}).shapeBorder, Rgb(193, 193, 194));
    EXPECT_EQ(Look({.kind = 52, .hovered = true}).shapeBorder, Rgb(235, 83, 80));
    EXPECT_FALSE(Look({.kind = 12}).shapeOutlined);
    EXPECT_TRUE(Look({.kind = 50}).shapeOutlined);
}

TEST(ButtonLook, PicturesAndTheirHoverNeighbours) {
    // clang-format off
    struct Case {
        const char* what;
        ButtonState state;
        float imageScale;
        Rect source;
        Rect dest;
    } cases[] = {
        {"3 close box", {.kind = 3}, 1.0f, {160, 88, 176, 104}, {0, 0, 80, 24}},
        {"3 hovered: right neighbour", {.kind = 3, .hovered = true}, 1.0f, {176, 88, 192, 104}, {0, 0, 80, 24}},
        {"2 active only is not hover", {.kind = 2, .active = true}, 1.0f, {160, 88, 176, 104}, {0, 0, 80, 24}},
        {"3 at image scale 1.5", {.kind = 3, .hovered = true}, 1.5f, {264, 132, 288, 156}, {0, 0, 80, 24}},
        {"1 variant 0 highlighted", {.kind = 1, .active = true, .hasLabel = true}, 1.0f, {176, 88, 192, 104}, {11, 7, 26, 22}},
        {"1 variant 1", {.kind = 1, .variant = 1, .hasLabel = true}, 1.0f, {224, 88, 240, 104}, {11, 7, 26, 22}},
        {"1 variant 2 hovered", {.kind = 1, .variant = 2, .hovered = true, .hasLabel = true}, 1.0f, {272, 88, 288, 104}, {11, 7, 26, 22}},
        {"1 without label: hover only when active", {.kind = 1, .hovered = true}, 1.0f, {160, 88, 176, 104}, {45, 8, 60, 23}},
        {"4 disabled shows its neighbour", {.kind = 4, .enabled = false, .hasLabel = true}, 1.0f, {176, 88, 192, 104}, {9, 5, 23, 19}},
        {"10 icon at the left", {.kind = 10, .hovered = true, .hasLabel = true}, 1.0f, {176, 88, 192, 104}, {0, 7, 15, 22}},
        {"11 without label", {.kind = 11, .active = true}, 1.0f, {176, 88, 192, 104}, {0, 0, 15, 15}},
        {"12 normal picture only", {.kind = 12, .hovered = true, .hasLabel = true}, 1.0f, {160, 88, 176, 104}, {66, 6, 82, 22}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ButtonLook look = Look(c.state, 1.0f, c.imageScale);
        ASSERT_TRUE(look.drawsPicture) << c.what;
        EXPECT_EQ(look.pictureSource, c.source) << c.what;
        EXPECT_EQ(look.pictureDest, c.dest) << c.what;
    }
}

TEST(ButtonLook, LayoutNumbersScaleByThemselves) {
    ButtonLook look = Look({.kind = 1, .hasLabel = true}, 1.28f);
    EXPECT_EQ(look.textLeft, 43); // trunc(34 x 1.28)
    EXPECT_EQ(look.pictureDest, (Rect{14, 8, 14 + 19, 8 + 19}));
    EXPECT_EQ(Look({.kind = 4, .hasLabel = true}, 2.0f).textLeft, 50);
}

TEST(ButtonLook, KindsWithoutALabelOrKindDrawNoText) {
    EXPECT_EQ(Look({.kind = 50}).text, TextPlacement::None) << "an empty label: only the shape";
    EXPECT_EQ(Look({.kind = 50}).shape, ButtonShape::Rounded);
    ButtonLook none = Look({.kind = 0, .hasLabel = true});
    EXPECT_FALSE(none.drawsBackground);
    EXPECT_EQ(none.shape, ButtonShape::None);
    EXPECT_EQ(none.text, TextPlacement::None);
    EXPECT_FALSE(none.drawsPicture);
}

TEST(SubclassCaption, ShowsThePartAfterTheFirstTwoDots) {
    // clang-format off
    struct Case {
        std::u16string label;
        std::u16string caption;
    } cases[] = {
        {u"建筑..门窗", u"门窗"},
        {u"建筑..门..窗", u"门..窗"},
        {u"..门窗", u"..门窗"}, // starting with two dots: whole
        {u"门窗", u"门窗"},
        {u"门.窗", u"门.窗"},
        {u"建筑..", u""},
        {u"", u""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::SubclassCaption(c.label), c.caption);
}

} // namespace
