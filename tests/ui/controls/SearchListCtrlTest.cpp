#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CSearchListCtrl.h"
#include "ui/controls/ViewMessages.h"

using controlstest::At;
using controlstest::Message;
using controlstest::Recorder;

namespace {

constexpr int kRow = 61; // row height at scale 1

// The list with every redraw it asks for recorded.
class RecordingList : public CSearchListCtrl {
public:
    std::vector<int> redrawn;

protected:
    void RedrawRow(int row) override {
        redrawn.push_back(row);
        CSearchListCtrl::RedrawRow(row);
    }
};

Message Event(platform::WParam code, int row) {
    return {ui::kMsgViewEvent, code, platform::LParam(row)};
}

// The result list of the main window: 740 x 343 at (7, 72) with three results. The parent stays
// hidden so that only the paints a test asks for happen.
struct SearchListFixture : testing::Test {
    Recorder parent{{ui::kMsgViewEvent}};
    RecordingList list;

    void SetUp() override {
        ASSERT_TRUE(parent.Open({800, 500}, Recorder::Shown::No));
        ASSERT_TRUE(list.Create(&parent, {7, 72, 747, 415}, 1007));
        list.SetRowCount(3);
    }
    void Send(std::uint32_t msg, int x, int y) { list.WindowProc(msg, 0, At(x, y)); }
    void Click(int x, int y) {
        Send(platform::kMsgLButtonDown, x, y);
        Send(platform::kMsgLButtonUp, x, y);
    }
    // Moves the pointer and hands over the rows redrawn for it.
    std::vector<int> MoveTo(int x, int y) {
        list.redrawn.clear();
        Send(platform::kMsgMouseMove, x, y);
        return list.redrawn;
    }
};

TEST_F(SearchListFixture, HoverTracksTheRowAndItsButtonRedrawingEachRowOnce) {
    // clang-format off
    struct Step {
        const char* what;
        int x, y;
        std::vector<int> redrawn;
        int row, button;
    } steps[] = {
        {"onto row 1's name",              200, kRow + 20,     {1},    1, 0},
        {"onto its first button",          600, kRow + 20,     {1},    1, 1},
        {"within the first button",        610, kRow + 30,     {},     1, 1},
        {"to the second button",           660, kRow + 30,     {1},    1, 2},
        {"between the rows' buttons",      660, kRow + 50,     {1},    1, 0},
        {"onto row 2's second button",     699, 2 * kRow + 17, {1, 2}, 2, 2},
        {"below the last row",             300, 250,           {2},   -1, 0},
        {"still in empty space",           650, 260,           {},    -1, 0},
        {"back on row 0",                  100, 5,             {0},    0, 0},
    };
    // clang-format on
    for (const Step& s : steps) {
        EXPECT_EQ(MoveTo(s.x, s.y), s.redrawn) << s.what;
        EXPECT_EQ(list.HoverRow(), s.row) << s.what;
        EXPECT_EQ(list.HoverButton(), s.button) << s.what;
    }
    list.redrawn.clear();
    Send(platform::kMsgMouseLeave, 0, 0);
    EXPECT_EQ(list.redrawn, std::vector<int>{0}) << "leaving redraws the row it left";
    EXPECT_EQ(list.HoverRow(), -1);
    EXPECT_TRUE(parent.Drain().empty()) << "hovering reports nothing";
}

TEST_F(SearchListFixture, PressesOnTheButtonsReportTheHoverRowBeforeSelecting) {
    // clang-format off
    struct Case {
        const char* what;
        int x, y;
        std::vector<Message> got;
        int selected;
    } cases[] = {
        {"收藏 of row 1",         600, kRow + 20,     {Event(10, 1)}, 1},
        {"使用 of row 2",         650, 2 * kRow + 25, {Event(11, 2)}, 2},
        {"收藏 of the selected row", 600, 2 * kRow + 25, {Event(10, 2)}, 2},
        {"the name of row 0",     200, 20,            {},             0},
        {"between the buttons",   635, kRow + 25,     {},             1},
        {"below the last row",    600, 250,           {},            -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        Send(platform::kMsgMouseMove, c.x, c.y);
        int selectedWhenSent = -2;
        if (!c.got.empty()) {
            // What the parent could read while the message was being sent.
            Send(platform::kMsgLButtonDown, c.x, c.y);
            selectedWhenSent = list.SelectedItem();
            Send(platform::kMsgLButtonUp, c.x, c.y);
        } else {
            Click(c.x, c.y);
        }
        EXPECT_EQ(parent.Drain(), c.got) << c.what;
        EXPECT_EQ(list.SelectedItem(), c.selected) << c.what;
        if (selectedWhenSent != -2)
            EXPECT_EQ(selectedWhenSent, c.selected) << "the press still selects: " << c.what;
    }
    Send(platform::kMsgMouseMove, 600, kRow + 20);
    Send(platform::kMsgRButtonDown, 600, kRow + 20);
    Send(platform::kMsgRButtonUp, 600, kRow + 20);
    EXPECT_TRUE(parent.Drain().empty()) << "a right press is only a selection";
    EXPECT_EQ(list.SelectedItem(), 1);
}

TEST_F(SearchListFixture, ADoubleClickUsesTheRowOnlyOnItsThumbnailOrName) {
    // clang-format off
    struct Case {
        const char* what;
        int x, y;
        std::vector<Message> got; // from both presses and the double-click
    } cases[] = {
        {"the thumbnail of row 1",        40, kRow + 30,     {Event(11, 1)}},
        {"the name's last column",       419, 2 * kRow + 5,  {Event(11, 2)}},
        {"right of x 420",               420, kRow + 30,     {}},
        {"between name and buttons",     500, kRow + 30,     {}},
        {"the row's last line, y 60",    200, kRow + 60,     {}},
        {"收藏: the press's only",       600, kRow + 20,     {Event(10, 1)}},
        {"below the last row",           200, 250,           {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Send(platform::kMsgMouseMove, c.x, c.y);
        Click(c.x, c.y);
        Send(platform::kMsgLButtonDblClk, c.x, c.y);
        Send(platform::kMsgLButtonUp, c.x, c.y);
        EXPECT_EQ(parent.Drain(), c.got) << c.what;
    }
}

// Enter uses the selected row as "使用" does, and does nothing while no row is selected.
TEST_F(SearchListFixture, EnterUsesTheSelectedRow) {
    list.ActivateSelected();
    EXPECT_TRUE(parent.Drain().empty());
    list.WindowProc(platform::kMsgKeyDown, platform::WParam(platform::kKeyEnd), 0);
    list.ActivateSelected();
    EXPECT_EQ(parent.Drain(), (std::vector<Message>{Event(11, 2)}));
}

TEST_F(SearchListFixture, RowsAboutToShowAreSentThenAskedForDisplay) {
    controlstest::Render(list);
    const std::vector<Message> three = {Event(9, 0),  Event(9, 1),  Event(9, 2),
                                        Event(18, 0), Event(18, 1), Event(18, 2)};
    EXPECT_EQ(parent.Drain(), three);

    // Scrolled down by five rows: rows 5 to 10 show, 10 in part.
    list.SetRowCount(40);
    list.SetScrollPos(5 * kRow);
    controlstest::Render(list);
    std::vector<Message> shown;
    for (platform::WParam code : {9, 18})
        for (int row = 5; row <= 10; ++row)
            shown.push_back(Event(code, row));
    EXPECT_EQ(parent.Drain(), shown);

    list.SetRowCount(0);
    controlstest::Render(list);
    EXPECT_TRUE(parent.Drain().empty()) << "no rows, nothing to show";
}

TEST_F(SearchListFixture, SetRowCountStartsOverWithEmptyRows) {
    Click(200, kRow + 20);
    ASSERT_EQ(list.SelectedItem(), 1);
    list.SetRowCount(5);
    EXPECT_EQ(list.ItemCount(), 5);
    EXPECT_EQ(list.SelectedItem(), -1) << "the old rows are gone with their selection";
    EXPECT_EQ(list.Layout().rowHeight, kRow);
}

TEST_F(SearchListFixture, TheScrollBarIsNoRow) {
    list.SetRowCount(40);
    const int barX = 740 - 2;
    EXPECT_TRUE(MoveTo(barX, 100).empty());
    EXPECT_EQ(list.HoverRow(), -1);
    Click(barX, 100);
    Send(platform::kMsgLButtonDblClk, barX, 100);
    EXPECT_TRUE(parent.Drain().empty()) << "presses on the bar scroll, they report nothing";
    EXPECT_GT(list.ScrollPos(), 0);
    EXPECT_EQ(list.SelectedItem(), -1);
}

} // namespace
