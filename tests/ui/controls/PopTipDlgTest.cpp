#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/CProgressCtrlOwner.h"

using controlstest::At;
using controlstest::CountPixels;
using controlstest::Near;
using controlstest::Render;
using platform::Rgb;

namespace {

// A pop-up that runs a script once it is laid out.
class ScriptedPopTip : public CPopTipDlg {
public:
    std::function<void(ScriptedPopTip&)> script;

protected:
    bool OnInitDialog() override {
        CPopTipDlg::OnInitDialog();
        if (script)
            script(*this);
        return true;
    }
};

void Post(platform::Window& window, std::uint32_t msg, platform::WParam wparam,
          platform::LParam lparam = 0) {
    platform::PostMessage(window.Handle(), msg, wparam, lparam);
}

void Click(platform::Window* button) {
    ASSERT_NE(button, nullptr);
    Post(*button, platform::kMsgLButtonDown, 0, At(5, 5));
    Post(*button, platform::kMsgLButtonUp, 0, At(5, 5));
}

TEST(PopTipDlg, ResultsOfButtonsKeysAndTheCloseBox) {
    using Script = std::function<void(ScriptedPopTip&)>;
    // clang-format off
    struct Case {
        const char* what;
        bool twoButtons;
        Script script;
        int result;
    } cases[] = {
        {"first button", true, [](ScriptedPopTip& d) { Click(d.ChildById(1000)); }, 1},
        {"second button", true, [](ScriptedPopTip& d) { Click(d.ChildById(1001)); }, 2},
        {"close box", true, [](ScriptedPopTip& d) { Click(d.ChildById(1002)); }, 2},
        {"Enter", true, [](ScriptedPopTip& d) { Post(d, platform::kMsgKeyDown, platform::kKeyReturn); }, 1},
        {"Escape", true, [](ScriptedPopTip& d) { Post(d, platform::kMsgKeyDown, platform::kKeyEscape); }, 2},
        {"Escape with one button", false, [](ScriptedPopTip& d) { Post(d, platform::kMsgKeyDown, platform::kKeyEscape); }, 2},
        {"Enter on a focused button", true, [](ScriptedPopTip& d) { Post(*d.ChildById(1001), platform::kMsgKeyDown, platform::kKeyReturn); }, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScriptedPopTip dialog;
        dialog.Setup(u"Velmora", true, c.twoButtons, u"网络异常，请检查网络后重试", u"", u"确定",
                     u"取消");
        dialog.script = c.script;
        EXPECT_EQ(dialog.DoModal(nullptr), c.result) << c.what;
    }
}

TEST(PopTipDlg, OneButtonIsCentredAndTheSecondIsNotOnScreen) {
    ScriptedPopTip dialog;
    dialog.Setup(u"Velmora", true, false, u"图块收藏成功", u"", u"确定", u"取消");
    platform::Rect first, second;
    bool secondVisible = true;
    dialog.script = [&](ScriptedPopTip& d) {
        first = d.ChildById(1000)->RectInParent();
        secondVisible = d.ChildById(1001)->IsVisible();
        second = d.ChildById(1001)->RectInParent();
        d.EndDialog(1);
    };
    dialog.DoModal(nullptr);
    EXPECT_EQ(first, (platform::Rect{133, 138, 213, 162}));
    EXPECT_FALSE(secondVisible);
    EXPECT_TRUE(second.IsEmpty());
}

// Dark pixels (text) per band of rows of the pop-up as it paints itself.
struct Bands {
    int above = 0, line1 = 0, between = 0, line2 = 0, below = 0;
};

Bands TextBands(const std::u16string& line2, int top1, int bottom1, int top2, int bottom2) {
    ScriptedPopTip dialog;
    dialog.Setup(u"Velmora", true, true, u"确定删除该图块吗", line2, u"确定", u"取消");
    Bands bands;
    dialog.script = [&](ScriptedPopTip& d) {
        platform::Image image = Render(d);
        // Inside the one-pixel border.
        auto dark = [](platform::Color c) { return c.r < 150; };
        bands.above = CountPixels(image, {1, 31, 346, top1}, dark);
        bands.line1 = CountPixels(image, {1, top1, 346, bottom1}, dark);
        bands.between = CountPixels(image, {1, bottom1, 346, top2}, dark);
        bands.line2 = CountPixels(image, {1, top2, 346, bottom2}, dark);
        bands.below = CountPixels(image, {1, bottom2, 346, 137}, dark);
        d.EndDialog(2);
    };
    dialog.DoModal(nullptr);
    return bands;
}

TEST(PopTipDlg, OneLineSitsAt76AndTwoLinesAt64And88) {
    Bands one = TextBands(u"", 76, 96, 96, 96);
    EXPECT_GT(one.line1, 20);
    EXPECT_EQ(one.above, 0);
    EXPECT_EQ(one.below, 0);
    Bands two = TextBands(u"删除后不可恢复", 64, 84, 88, 108);
    EXPECT_GT(two.line1, 20);
    EXPECT_GT(two.line2, 20);
    EXPECT_EQ(two.above, 0);
    EXPECT_EQ(two.between, 0);
    EXPECT_EQ(two.below, 0);
}

TEST(PopTipDlg, FrameAndTitleStrip) {
    ScriptedPopTip dialog;
    dialog.Setup(u"Velmora", false, false, u"", u"", u"", u"");
    platform::Image image;
    bool firstVisible = true;
    dialog.script = [&](ScriptedPopTip& d) {
        image = Render(d);
        firstVisible = d.ChildById(1000)->IsVisible();
        d.EndDialog(2);
    };
    dialog.DoModal(nullptr);
    ASSERT_EQ(image.Size(), (platform::Size{347, 183}));
    EXPECT_TRUE(Near(image.Pixel(0, 100), Rgb(136, 136, 136)));
    EXPECT_TRUE(Near(image.Pixel(200, 15), Rgb(242, 243, 245)));
    EXPECT_TRUE(Near(image.Pixel(200, 31), Rgb(255, 255, 255)));
    EXPECT_FALSE(firstVisible) << "without buttons only the close box ends it";
}

TEST(ProgressCtrlOwner, PositionsOutsideTheBoundsAreRefused) {
    controlstest::Recorder owner({});
    ASSERT_TRUE(owner.Open());
    CProgressCtrlOwner bar;
    ASSERT_TRUE(bar.Create(&owner, {0, 0, 200, 10},
                           platform::WindowStyle::Child | platform::WindowStyle::Visible));
    // clang-format off
    struct Case {
        int pos;
        int answer;
        int kept;
    } cases[] = {
        {.pos = 50, .answer = 0, .kept = 50},   {.pos = 101, .answer = -1, .kept = 50},
        {.pos = -1, .answer = -1, .kept = 50},  {.pos = 100, .answer = 0, .kept = 100},
        {.pos = 0, .answer = 0, .kept = 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(bar.SetPos(c.pos), c.answer) << c.pos;
        EXPECT_EQ(bar.GetPos(), c.kept) << c.pos;
    }
    bar.SetPos(100);
    platform::Image full = Render(bar);
    EXPECT_TRUE(Near(full.Pixel(190, 5), Rgb(87, 153, 245))) << "100 fills the bar";
    bar.SetPos(50);
    platform::Image half = Render(bar);
    EXPECT_TRUE(Near(half.Pixel(50, 5), Rgb(87, 153, 245)));
    EXPECT_TRUE(Near(half.Pixel(150, 5), Rgb(82, 82, 82))) << "background beyond the position";
}

} // namespace
