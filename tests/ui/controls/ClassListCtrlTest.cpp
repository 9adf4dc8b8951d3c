#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CClassListCtrl.h"
#include "ui/controls/ViewMessages.h"

using controlstest::At;
using controlstest::Message;
using controlstest::Recorder;

namespace {

// The category list of the main window: 132 x 295 at (1, 76), rows of 29, five categories.
struct ClassListFixture : testing::Test {
    Recorder parent{{ui::kMsgViewEvent}};
    CClassListCtrl list;

    void SetUp() override {
        ASSERT_TRUE(parent.Open());
        ASSERT_TRUE(list.Create(&parent, {1, 76, 133, 371}, 1008));
        list.SetRowHeight(29);
        list.SetItemCount(5);
    }
    void Send(std::uint32_t msg, int x, int y) { list.WindowProc(msg, 0, At(x, y)); }
};

TEST_F(ClassListFixture, HoverFollowsThePointerAndClearsOnLeaving) {
    // clang-format off
    struct Step {
        const char* what;
        std::uint32_t msg;
        int y;
        int hover;
    } steps[] = {
        {"onto row 2", platform::kMsgMouseMove, 2 * 29 + 5, 2},
        {"to row 3", platform::kMsgMouseMove, 3 * 29 + 5, 3},
        {"below the last row", platform::kMsgMouseMove, 200, -1},
        {"back on row 0", platform::kMsgMouseMove, 3, 0},
        {"leaving the list", platform::kMsgMouseLeave, 0, -1},
    };
    // clang-format on
    for (const Step& s : steps) {
        Send(s.msg, 40, s.y);
        EXPECT_EQ(list.HoverRow(), s.hover) << s.what;
    }
    EXPECT_TRUE(parent.Drain().empty()) << "hovering reports nothing";
}

TEST_F(ClassListFixture, APressOnARowAsksForTheSwitchAndOneBelowIsSwallowed) {
    // clang-format off
    struct Case {
        const char* what;
        int y;
        std::vector<Message> posted;
        int selected;
    } cases[] = {
        {"row 1", 29 + 10, {{ui::kMsgViewEvent, 21, 1}}, 1},
        {"below the last row", 250, {}, 1},
        {"row 4", 4 * 29 + 1, {{ui::kMsgViewEvent, 21, 4}}, 4},
        {"row 0", 0, {{ui::kMsgViewEvent, 21, 0}}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        Send(platform::kMsgLButtonDown, 40, c.y);
        Send(platform::kMsgLButtonUp, 40, c.y);
        EXPECT_EQ(parent.Drain(), c.posted) << c.what;
        EXPECT_EQ(list.SelectedItem(), c.selected) << c.what;
    }
}

// A key that moves the selection asks for that row as a press does; one that moves nothing (Up
// on the first row, End on the last) asks for nothing.
TEST_F(ClassListFixture, KeysThatMoveTheSelectionAskForTheSwitch) {
    // clang-format off
    struct Case {
        int key;
        std::vector<Message> posted;
        int selected;
    } cases[] = {
        {platform::kKeyDown, {{ui::kMsgViewEvent, 21, 0}}, 0},
        {platform::kKeyUp,   {}, 0},
        {platform::kKeyDown, {{ui::kMsgViewEvent, 21, 1}}, 1},
        {platform::kKeyEnd,  {{ui::kMsgViewEvent, 21, 4}}, 4},
        {platform::kKeyEnd,  {}, 4},
        {platform::kKeyHome, {{ui::kMsgViewEvent, 21, 0}}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        list.WindowProc(platform::kMsgKeyDown, platform::WParam(c.key), 0);
        EXPECT_EQ(parent.Drain(), c.posted) << "key " << c.key;
        EXPECT_EQ(list.SelectedItem(), c.selected) << "key " << c.key;
    }
}

TEST_F(ClassListFixture, TheScrollBarIsNoRow) {
    list.SetItemCount(40);
    int barX = 132 - 2;
    Send(platform::kMsgMouseMove, barX, 100);
    EXPECT_EQ(list.HoverRow(), -1);
    Send(platform::kMsgLButtonDown, barX, 100);
    Send(platform::kMsgLButtonUp, barX, 100);
    EXPECT_TRUE(parent.Drain().empty()) << "a press on the bar scrolls, it switches nothing";
    EXPECT_GT(list.ScrollPos(), 0);
    EXPECT_EQ(list.SelectedItem(), -1);
}

} // namespace
