#include <gtest/gtest.h>

#include <vector>

#include "base/FakeTimerService.h"
#include "platform/Timers.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CScrollBarRv.h"
#include "ui/controls/CScrolledListView.h"
#include "ui/controls/SkinPictures.h"

using controlstest::At;
using controlstest::Message;
using controlstest::Near;
using controlstest::Recorder;
using controlstest::Render;
using platform::kMsgVScroll;
using platform::Rgb;

namespace {

// A 6 x 300 bar at (900, 99) of an owner that records its scroll messages; timers are fake.
struct BarFixture : testing::Test {
    base::FakeTimerService timers;
    Recorder owner{{kMsgVScroll}};
    CScrollBarRv bar;

    void SetUp() override {
        platform::SetTimerServiceForTests(&timers);
        ASSERT_TRUE(owner.Open({980, 710}));
        ASSERT_TRUE(bar.Create(&owner, {900, 99, 906, 399}));
        bar.SetScrollData({.mask = kScrollInfoRange | kScrollInfoPage | kScrollInfoPos,
                           .min = 0,
                           .max = 100,
                           .page = 10,
                           .pos = 50});
    }
    void TearDown() override {
        bar.Destroy();
        platform::SetTimerServiceForTests(nullptr);
    }

    // The codes posted since the last look.
    std::vector<platform::WParam> Posted() {
        std::vector<platform::WParam> codes;
        for (const Message& m : owner.Drain()) {
            EXPECT_EQ(m.lparam, platform::LParam(bar.Handle()));
            codes.push_back(m.wparam);
        }
        return codes;
    }
    void Send(std::uint32_t msg, int y) { bar.WindowProc(msg, 0, At(3, y)); }
};

using CodeList = std::vector<platform::WParam>;

TEST_F(BarFixture, HoldingAnArrowStepsOnceAtOnceThenEveryTickFromTheSixth) {
    bar.SetScrollData({.mask = kScrollInfoPos, .pos = 0});
    Send(platform::kMsgLButtonDown, 295); // second arrow
    EXPECT_EQ(Posted(), CodeList{1});
    EXPECT_EQ(bar.GetPos(), 15);
    timers.Advance(500);
    EXPECT_EQ(Posted(), CodeList{}) << "ticks one to five only count";
    timers.Advance(100);
    EXPECT_EQ(Posted(), CodeList{1}) << "the sixth tick, 600 ms after the press";
    timers.Advance(200);
    EXPECT_EQ(Posted(), (CodeList{1, 1}));
    EXPECT_EQ(bar.GetPos(), 60);
    Send(platform::kMsgLButtonUp, 295);
    timers.Advance(1000);
    EXPECT_EQ(Posted(), CodeList{}) << "released: the repeat stops";
}

TEST_F(BarFixture, PressesOnEachPart) {
    // clang-format off
    struct Case {
        const char* what;
        std::uint32_t msg;
        int y;
        CodeList codes;
        int pos;
    } cases[] = {
        {"first arrow: line up", platform::kMsgLButtonDown, 5, {0}, 35},
        {"track before the thumb: page up", platform::kMsgLButtonDown, 60, {2}, 41},
        {"track after the thumb: page down", platform::kMsgLButtonDown, 250, {3}, 59},
        {"right press on the second arrow: bottom", platform::kMsgRButtonDown, 290, {7}, 100},
        {"right press on the first arrow: top", platform::kMsgRButtonDown, 10, {6}, 0},
        {"right press in the track: position", platform::kMsgRButtonDown, 267, {4}, 100},
        {"double click acts as a press", platform::kMsgLButtonDblClk, 5, {0}, 35},
    };
    // clang-format on
    for (const Case& c : cases) {
        bar.SetScrollData({.mask = kScrollInfoPos, .pos = 50});
        Posted(); // forget the set-up
        Send(c.msg, c.y);
        Send(platform::kMsgLButtonUp, c.y);
        EXPECT_EQ(Posted(), c.codes) << c.what;
        EXPECT_EQ(bar.GetPos(), c.pos) << c.what;
    }
}

TEST_F(BarFixture, DraggingTracksAndClampsThenEndsWithAPosition) {
    Send(platform::kMsgLButtonDown, 150); // the thumb's centre at pos 50
    EXPECT_TRUE(bar.IsDragging());
    EXPECT_EQ(bar.ThumbColor(), Rgb(200, 200, 200));
    Send(platform::kMsgMouseMove, 5000);
    EXPECT_EQ(bar.GetPos(), 100) << "clamped at max";
    Send(platform::kMsgMouseMove, -5000);
    EXPECT_EQ(bar.GetPos(), 0) << "clamped at min";
    Send(platform::kMsgLButtonUp, 91);
    EXPECT_EQ(Posted(), (CodeList{5, 5, 4}));
    EXPECT_EQ(bar.GetPos(), 24);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(bar.ThumbColor(), Rgb(175, 175, 175));
}

TEST_F(BarFixture, LeavingStopsTheDragAndTheRepeat) {
    Send(platform::kMsgLButtonDown, 5);
    bar.WindowProc(platform::kMsgMouseLeave, 0, 0);
    Posted();
    timers.Advance(2000);
    EXPECT_EQ(Posted(), CodeList{});
    Send(platform::kMsgMouseMove, bar.Model().ThumbStart() + 5);
    EXPECT_EQ(bar.ThumbColor(), Rgb(200, 200, 200)) << "hovering the thumb lights it";
    Send(platform::kMsgMouseMove, 60);
    EXPECT_EQ(bar.ThumbColor(), Rgb(175, 175, 175));
}

TEST_F(BarFixture, AnEmptyRangeHidesTheBarAndShortBarsStillStep) {
    EXPECT_TRUE(bar.IsVisible());
    bar.SetScrollData({.mask = kScrollInfoRange, .min = 7, .max = 7});
    EXPECT_FALSE(bar.IsVisible());
    bar.SetScrollData({.mask = kScrollInfoRange | kScrollInfoPos, .min = 0, .max = 100, .pos = 50});
    EXPECT_TRUE(bar.IsVisible());

    bar.MoveWindow({900, 99, 906, 149}); // 50 units: no thumb
    EXPECT_EQ(bar.Model().ThumbLength(), 0);
    Posted();
    Send(platform::kMsgLButtonDown, 45);
    Send(platform::kMsgLButtonUp, 45);
    EXPECT_EQ(Posted(), CodeList{1});
    EXPECT_EQ(bar.GetPos(), 65);
}

TEST_F(BarFixture, PaintsAGreyRoundedThumbOnWhite) {
    platform::Image image = Render(bar);
    platform::Rect thumb = bar.Model().ThumbRect();
    EXPECT_TRUE(Near(image.Pixel(3, (thumb.top + thumb.bottom) / 2), Rgb(175, 175, 175)));
    EXPECT_TRUE(Near(image.Pixel(3, 10), Rgb(255, 255, 255))) << "arrow areas are not drawn";
}

// A list of 40 rows of 29 pixels in 132 x 295, with the skin over its bar.
struct SkinFixture : testing::Test {
    Recorder parent{{}};
    CScrolledListView list;
    CScrollBarEx skin;

    void SetUp() override {
        ASSERT_TRUE(parent.Open());
        ASSERT_TRUE(
            list.Create(&parent, {1, 76, 133, 371}, 1008, {platform::ListMode::Report, false}));
        list.SetRowHeight(29);
        list.SetItemCount(40);
        ASSERT_TRUE(skin.Attach(list));
    }
};

TEST_F(SkinFixture, TheSkinLiesOverTheListsBarAndFollowsItsThumb) {
    ui::ListBar bar = list.VerticalBar();
    ASSERT_TRUE(bar.visible);
    EXPECT_EQ(skin.RectInParent(), (platform::Rect{127, 76, 133, 371}));
    EXPECT_TRUE(skin.IsVisible());
    EXPECT_EQ(skin.Id(), CScrollBarEx::kControlId);
    list.SetScrollPos(list.MaxScroll());
    EXPECT_EQ(skin.Bar(), list.VerticalBar()) << "scrolling moves the skin's thumb";
    EXPECT_EQ(skin.Bar().thumbBottom, 295 - 6);

    list.SetItemCount(3);
    EXPECT_FALSE(skin.IsVisible()) << "no bar: nothing drawn";
}

TEST_F(SkinFixture, MouseInputOnTheSkinScrollsTheListUnderneath) {
    int before = list.ScrollPos();
    skin.WindowProc(platform::kMsgLButtonDown, 0, At(3, 290)); // over the list's lower arrow
    skin.WindowProc(platform::kMsgLButtonUp, 0, At(3, 290));
    EXPECT_EQ(list.ScrollPos(), before + 29);
    skin.WindowProc(platform::kMsgMouseWheel, platform::WParam(std::uint16_t(-120)) << 16,
                    At(3, 100));
    EXPECT_EQ(list.ScrollPos(), before + 29 + 3 * 29);
    // Drag the thumb from its top to the bottom of the bar.
    ui::ListBar bar = list.VerticalBar();
    skin.WindowProc(platform::kMsgLButtonDown, 0, At(3, bar.thumbTop + 1));
    skin.WindowProc(platform::kMsgMouseMove, 0, At(3, 5000));
    skin.WindowProc(platform::kMsgLButtonUp, 0, At(3, 5000));
    EXPECT_EQ(list.ScrollPos(), list.MaxScroll());
}

TEST_F(SkinFixture, HoldingTheListsArrowOrTrackRepeatsUntilReleasedOrTheThumbArrives) {
    base::FakeTimerService timers;
    platform::SetTimerServiceForTests(&timers);
    const int delay = CScrolledListView::kRepeatDelayMs, every = CScrolledListView::kRepeatMs;
    list.WindowProc(platform::kMsgLButtonDown, 0, At(129, 290)); // the lower arrow
    EXPECT_EQ(list.ScrollPos(), 29) << "one line at once";
    timers.Advance(delay - 1);
    EXPECT_EQ(list.ScrollPos(), 29);
    timers.Advance(1 + 2 * every);
    EXPECT_EQ(list.ScrollPos(), 4 * 29) << "then a line after the delay and every repeat";
    list.WindowProc(platform::kMsgLButtonUp, 0, At(129, 290));
    timers.Advance(1000);
    EXPECT_EQ(list.ScrollPos(), 4 * 29) << "released";

    list.SetScrollPos(0);
    list.WindowProc(platform::kMsgLButtonDown, 0, At(129, 200)); // the track below the thumb
    timers.Advance(5000);
    ui::ListBar bar = list.VerticalBar();
    EXPECT_LE(bar.thumbTop, 200);
    EXPECT_GT(list.ScrollPos(), 0);
    EXPECT_LT(list.ScrollPos(), list.MaxScroll())
        << "the pages stop where the thumb meets the pointer";
    list.WindowProc(platform::kMsgLButtonUp, 0, At(129, 200));
    platform::SetTimerServiceForTests(nullptr);
}

TEST_F(SkinFixture, PaintsTheThumbFromItsPicturesOverTheTrack) {
    const platform::Image& middle = ui::ScrollPiece(ui::kScrollThumbMiddle);
    const platform::Image& track = ui::ScrollPiece(ui::kScrollTrack);
    ASSERT_FALSE(middle.IsNull()) << "the skin pictures lie beside the test";
    ASSERT_NE(middle.Pixel(3, 1), track.Pixel(3, 1));
    ui::ListBar bar = skin.Bar();
    platform::Image image = Render(skin);
    EXPECT_EQ(image.Pixel(3, bar.thumbTop + 2), middle.Pixel(3, 1));
    EXPECT_EQ(image.Pixel(3, bar.thumbBottom + 20), track.Pixel(3, 1));

    list.MoveWindow({1, 76, 133, 121}); // 45 pixels: caps and track, no thumb
    ASSERT_TRUE(skin.Bar().visible);
    image = Render(skin);
    for (int y = 6; y < 39; ++y)
        EXPECT_EQ(image.Pixel(3, y), track.Pixel(3, 1)) << y;
}

} // namespace
