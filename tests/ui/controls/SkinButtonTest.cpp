#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>

#include "platform/WindowWidget.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CSelTypeclassButton.h"
#include "ui/controls/CSkinButton.h"
#include "ui/controls/CSubclassButton.h"
#include "ui/controls/ViewMessages.h"

using controlstest::At;
using controlstest::CountPixels;
using controlstest::Message;
using controlstest::Near;
using controlstest::Recorder;
using controlstest::Render;
using platform::Color;
using platform::Rgb;

namespace {

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);

// A sprite sheet whose close box cell is red and its hover neighbour green, and whose hovered
// check badge is red.
platform::Image TestSheet() {
    platform::Image sheet;
    sheet.Create({400, 120}, Rgb(0, 0, 0));
    for (int y = 88; y < 104; ++y)
        for (int x = 160; x < 192; ++x)
            sheet.SetPixel(x, y, x < 176 ? kRed : kGreen);
    // The check badge of a gallery tile, hovered.
    for (int y = 72; y < 86; ++y)
        for (int x = 186; x < 200; ++x)
            sheet.SetPixel(x, y, kRed);
    return sheet;
}

struct ButtonFixture : testing::Test {
    Recorder parent{{platform::kMsgCommand, ui::kMsgViewEvent, ui::kMsgFavoritesEvent}};
    platform::Image sheet = TestSheet();

    void SetUp() override { ASSERT_TRUE(parent.Open()); }

    void Make(CSkinButton& button, int kind, const std::u16string& label, unsigned id = 1000,
              platform::Size size = {80, 24}) {
        ASSERT_TRUE(button.Create(label, {10, 10, 10 + size.cx, 10 + size.cy}, &parent, id));
        button.SetKind(kind);
        button.SetSprite({160, 88, 176, 104});
        button.SetSpriteSheet(&sheet);
    }
};

bool IsWhite(Color c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}

TEST_F(ButtonFixture, AcceptingButtonWithoutLabelDrawsOnlyItsRoundedShape) {
    CSkinButton button;
    Make(button, 50, u"");
    platform::Image image = Render(button);
    EXPECT_TRUE(Near(image.Pixel(40, 12), Rgb(41, 117, 230)));
    EXPECT_EQ(CountPixels(image, {4, 4, 76, 20}, IsWhite), 0) << "no text";

    button.SetWindowText(u"确定");
    button.WindowProc(platform::kMsgMouseMove, 0, At(5, 5));
    image = Render(button);
    EXPECT_TRUE(Near(image.Pixel(3, 12), Rgb(1, 106, 195))) << "hovered fill";
    EXPECT_GT(CountPixels(image, {4, 4, 76, 20}, IsWhite), 5) << "white label";
}

TEST_F(ButtonFixture, DisabledToolButtonStaysGreyWhileHovered) {
    CSkinButton button;
    Make(button, 4, u"删除图块", 2102, {100, 24});
    button.Enable(false);
    button.WindowProc(platform::kMsgMouseMove, 0, At(50, 12));
    ASSERT_TRUE(button.IsHovered());
    platform::Image image = Render(button);
    EXPECT_TRUE(Near(image.Pixel(0, 12), Rgb(183, 183, 183))) << "grey border";
    EXPECT_TRUE(Near(image.Pixel(60, 1), Rgb(255, 255, 255))) << "white fill";
    auto blue = [](Color c) { return c.b > c.r + 60; };
    EXPECT_EQ(CountPixels(image, {0, 0, 100, 24}, blue), 0);
    auto greyText = [](Color c) { return c.r < 200 && c.r == c.g && c.g == c.b; };
    EXPECT_GT(CountPixels(image, {30, 2, 100, 22}, greyText), 5);
    EXPECT_TRUE(Near(image.Pixel(12, 8), kGreen)) << "disabled picture is the right neighbour";

    button.Enable(true);
    image = Render(button);
    EXPECT_TRUE(Near(image.Pixel(0, 12), Rgb(41, 117, 230))) << "enabled and hovered: blue border";
    EXPECT_TRUE(Near(image.Pixel(60, 1), Rgb(225, 240, 253)));
}

TEST_F(ButtonFixture, LeavingRestoresTheArrowAndTheNormalPictureAtOnce) {
    CSkinButton close;
    Make(close, 3, u"", 1002, {16, 16});
    EXPECT_TRUE(Near(Render(close).Pixel(8, 8), kRed));
    close.WindowProc(platform::kMsgMouseMove, 0, At(8, 8));
    EXPECT_EQ(close.Widget()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(Near(Render(close).Pixel(8, 8), kGreen));
    close.WindowProc(platform::kMsgMouseLeave, 0, 0);
    EXPECT_FALSE(close.IsHovered());
    EXPECT_EQ(close.Widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(Near(Render(close).Pixel(8, 8), kRed));
}

TEST_F(ButtonFixture, AClickSendsTheCommandOnlyWhenReleasedOverAnEnabledButton) {
    CSkinButton button;
    Make(button, 50, u"确定", 1000);
    // clang-format off
    struct Case {
        const char* what;
        bool enabled;
        platform::Point release;
        bool clicked;
    } cases[] = {
        {.what = "press and release inside", .enabled = true, .release = {40, 12}, .clicked = true},
        {.what = "released outside", .enabled = true, .release = {120, 12}, .clicked = false},
        {.what = "disabled", .enabled = false, .release = {40, 12}, .clicked = false},
    };
    // clang-format on
    for (const Case& c : cases) {
        button.Enable(c.enabled);
        button.WindowProc(platform::kMsgLButtonDown, 0, At(40, 12));
        button.WindowProc(platform::kMsgLButtonUp, 0, At(c.release.x, c.release.y));
        std::vector<Message> expected;
        if (c.clicked)
            expected.push_back({platform::kMsgCommand, platform::MakeCommandParam(1000, 0),
                                platform::LParam(button.Handle())});
        EXPECT_EQ(parent.Drain(), expected) << c.what;
    }
}

TEST_F(ButtonFixture, TheListenerHearsTheMouseBeforeTheButton) {
    struct Probe : CSkinButton::Listener {
        std::vector<std::pair<unsigned, std::uint32_t>> heard;
        void OnButtonMouse(unsigned id, std::uint32_t msg, unsigned, platform::Point) override {
            heard.emplace_back(id, msg);
        }
    } probe;
    CSkinButton button;
    Make(button, 50, u"确定", 1000);
    button.SetListener(&probe);
    for (std::uint32_t msg :
         {platform::kMsgMouseMove, platform::kMsgLButtonDown, platform::kMsgLButtonUp,
          platform::kMsgRButtonDown, platform::kMsgRButtonUp, platform::kMsgMouseLeave})
        button.WindowProc(msg, 0, At(4, 4));
    ASSERT_EQ(probe.heard.size(), 6u);
    EXPECT_EQ(probe.heard[0], std::make_pair(1000u, platform::kMsgMouseMove));
    EXPECT_EQ(probe.heard[5], std::make_pair(1000u, platform::kMsgMouseLeave));
}

TEST_F(ButtonFixture, CategoryTabShowsThePartAfterTheTwoDotsAndReportsToItsParent) {
    CSubclassButton tab;
    CSubclassButton plain;
    Make(tab, 0, u"建筑..门窗", 2081, {90, 30});
    ASSERT_TRUE(plain.Create(u"门窗", {10, 60, 100, 90}, &parent, 2082));
    tab.SetActive(true);
    plain.SetActive(true);
    platform::Image shown = Render(tab);
    platform::Image expected = Render(plain);
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x)
            differing += shown.Pixel(x, y) == expected.Pixel(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "the tab shows only 门窗";
    EXPECT_TRUE(Near(shown.Pixel(45, 29), Rgb(41, 117, 230))) << "active bar along the bottom";

    tab.WindowProc(platform::kMsgLButtonDblClk, 0, At(5, 5));
    tab.WindowProc(platform::kMsgRButtonDown, 0, At(5, 5));
    std::vector<Message> got = parent.Drain();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], (Message{ui::kMsgViewEvent, 2, 2081}));
    EXPECT_EQ(got.back(), (Message{ui::kMsgFavoritesEvent, 9, 2081}));

    CSubclassButton dotted;
    ASSERT_TRUE(dotted.Create(u"..门窗", {10, 100, 100, 130}, &parent, 2083));
    dotted.SetActive(true);
    platform::Image whole = Render(dotted);
    int same = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x)
            same += whole.Pixel(x, y) == expected.Pixel(x, y) ? 1 : 0;
    EXPECT_LT(same, 90 * 30) << "a label starting with two dots is shown whole";
}

TEST_F(ButtonFixture, GalleryTileFramesItsSelectionAndShowsTheBadge) {
    CSelTypeclassButton tile;
    ASSERT_TRUE(tile.Create(u"门窗", {30, 20, 255, 58}, &parent, 2000));
    tile.SetDescription(u"建筑门窗");
    tile.SetSpriteSheet(&sheet);
    platform::Image image = Render(tile);
    EXPECT_TRUE(Near(image.Pixel(0, 20), Rgb(210, 210, 210))) << "grey frame";
    EXPECT_TRUE(Near(image.Pixel(2, 10), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(image.Pixel(224, 2), Rgb(255, 255, 255))) << "no badge";
    tile.SetSelected(true);
    tile.WindowProc(platform::kMsgMouseMove, 0, At(100, 20));
    image = Render(tile);
    EXPECT_TRUE(Near(image.Pixel(0, 20), Rgb(0, 122, 255))) << "blue frame";
    EXPECT_TRUE(Near(image.Pixel(2, 10), Rgb(206, 232, 254))) << "hovered and selected fill";
    EXPECT_TRUE(Near(image.Pixel(218, 6), kRed)) << "hovered badge from the sheet";
}

} // namespace
