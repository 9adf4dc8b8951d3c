#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ListView.h"
#include "platform/WindowWidget.h"

using namespace platform;

namespace {

// Large-icon cells as the thumbnail list uses them: 148 x 112 cells, 132 x 80 icons.
ListLayout IconLayout(int count, Size client, int scroll = 0) {
    ListLayout layout;
    layout.mode = ListMode::LargeIcon;
    layout.count = count;
    layout.client = client;
    layout.spacing = {148, 112};
    layout.iconSize = {132, 80};
    layout.labelHeight = 20;
    layout.scrollY = scroll;
    return layout;
}

ListLayout ReportLayout(int count, Size client, int rowHeight, int scroll = 0) {
    ListLayout layout;
    layout.count = count;
    layout.client = client;
    layout.rowHeight = rowHeight;
    layout.scrollY = scroll;
    return layout;
}

TEST(ListLayout, LargeIconCellsFillRowsFromTheLeft) {
    ListLayout layout = IconLayout(10, {612, 343});
    EXPECT_EQ(layout.Columns(), 4);
    EXPECT_EQ(layout.ItemRect(0), (Rect{0, 0, 148, 112}));
    EXPECT_EQ(layout.ItemRect(5), (Rect{148, 112, 296, 224}));
    EXPECT_EQ(layout.IconRect(0), (Rect{8, 2, 140, 82}));
    EXPECT_EQ(layout.LabelRect(0), (Rect{2, 84, 146, 104}));
    EXPECT_EQ(layout.ContentHeight(), 3 * 112);
    EXPECT_EQ(layout.MaxScroll(), 0);
    EXPECT_EQ(layout.ItemRect(10), Rect{});
    EXPECT_EQ(layout.ItemRect(-1), Rect{});
    EXPECT_EQ(IconLayout(3, {100, 100}).Columns(), 1) << "at least one column";
}

TEST(ListLayout, HitTestsTellIconLabelAndEmptySpace) {
    ListLayout layout = IconLayout(6, {612, 200}, 50);
    struct Case {
        Point p;
        int index;
        ListHitPart part;
    } cases[] = {
        {{20, 10}, 0, ListHitPart::Icon}, // item 0's icon, scrolled up by 50
        {{20, 40}, 0, ListHitPart::Label},
        {{3, 10}, -1, ListHitPart::None},   // the cell's margin beside the icon
        {{160, 100}, 5, ListHitPart::Icon}, // second row, second column
        {{160, 150}, 5, ListHitPart::Label},
        {{300, 150}, -1, ListHitPart::None}, // a cell without an item
        {{20, 199}, -1, ListHitPart::None},  // row 2 starts at 224 - 50
        {{-1, 10}, -1, ListHitPart::None},
        {{611, 10}, -1, ListHitPart::None}, // beyond the fourth column's cells
    };
    for (const Case& c : cases) {
        ListHitPart part = ListHitPart::Row;
        EXPECT_EQ(layout.HitTest(c.p, &part), c.index) << c.p.x << "," << c.p.y;
        EXPECT_EQ(part, c.part) << c.p.x << "," << c.p.y;
    }
}

TEST(ListLayout, ReportRowsAndVisibleRanges) {
    ListLayout layout = ReportLayout(20, {132, 295}, 29);
    EXPECT_EQ(layout.HitTest({5, 0}), 0);
    EXPECT_EQ(layout.HitTest({131, 58}), 2);
    EXPECT_EQ(ReportLayout(3, {132, 295}, 29).HitTest({5, 100}), -1) << "below the last row";
    int first = 0, last = 0;
    layout.VisibleRange(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 10); // 295 / 29 = 10.2 rows, the eleventh partly
    layout.scrollY = layout.MaxScroll();
    EXPECT_EQ(layout.MaxScroll(), 20 * 29 - 295);
    layout.VisibleRange(first, last);
    EXPECT_EQ(last, 19);
    EXPECT_EQ(first, 9);
    ListLayout empty = ReportLayout(0, {132, 295}, 29);
    empty.VisibleRange(first, last);
    EXPECT_GT(first, last);
}

TEST(ListLayout, ScrollToShowMovesTheLeastNeeded) {
    ListLayout layout = ReportLayout(20, {100, 100}, 20, 100);
    EXPECT_EQ(layout.ScrollToShow(6), 100) << "visible already";
    EXPECT_EQ(layout.ScrollToShow(2), 40);
    EXPECT_EQ(layout.ScrollToShow(12), 160);
    EXPECT_EQ(layout.ScrollToShow(19), 300);
    EXPECT_EQ(layout.ScrollToShow(25), 100);
}

// A list that records its hooks, and a parent that records the drawing requests.
class ProbeList : public ListView {
public:
    std::vector<std::pair<int, int>> hints;
    std::vector<std::pair<int, int>> changes;

protected:
    std::u16string GetItemText(int index) override {
        return u"块" + std::u16string(1, char16_t(u'0' + index % 10));
    }
    void OnRowsAboutToShow(int from, int to) override { hints.emplace_back(from, to); }
    void OnSelectionChanged(int from, int to) override { changes.emplace_back(from, to); }
};

class OwnerWindow : public Window {
public:
    std::vector<int> drawn;
    std::vector<bool> selected;

    LResult WindowProc(std::uint32_t msg, WParam wparam, LParam lparam) override {
        if (msg != kMsgDrawItem)
            return Window::WindowProc(msg, wparam, lparam);
        auto* info = reinterpret_cast<DrawItemInfo*>(lparam);
        drawn.push_back(info->item);
        selected.push_back(info->selected);
        info->canvas->FillRect(info->rect, info->selected ? Rgb(41, 117, 230) : Rgb(255, 255, 255));
        return 1;
    }
};

TEST(ListView, PaintingAnnouncesTheRowsAboutToShowAndAsksTheOwnerToDraw) {
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create(nullptr, {0, 0, 300, 300}, WindowStyle::Popup | WindowStyle::Visible));
    ProbeList list;
    ASSERT_TRUE(list.Create(&owner, {1, 76, 133, 371}, 1008, {ListMode::Report, true}));
    list.SetRowHeight(29);
    list.SetItemCount(20);
    list.SetSelectedItem(1);
    QImage shot = list.Widget()->grab().toImage();
    ASSERT_FALSE(list.hints.empty());
    EXPECT_EQ(list.hints.back(), std::make_pair(0, 10));
    EXPECT_EQ(owner.drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(owner.selected[1], true);
    EXPECT_EQ(owner.selected[0], false);
    EXPECT_EQ(shot.pixelColor(50, 29 + 10), QColor(41, 117, 230)) << "row 1, drawn by the owner";
}

TEST(ListView, PressesSelectAndEmptySpaceClears) {
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create(nullptr, {0, 0, 700, 400}, WindowStyle::Popup | WindowStyle::Visible));
    ProbeList list;
    ASSERT_TRUE(list.Create(&owner, {133, 72, 745, 415}, 2213, {ListMode::LargeIcon, false}));
    list.SetItemCount(6);
    list.SetImageCount(6);
    SendMessage(list.Handle(), kMsgLButtonDown, 0, PackPoint({160, 130})); // item 5's icon
    EXPECT_EQ(list.SelectedItem(), 5);
    SendMessage(list.Handle(), kMsgRButtonDown, 0, PackPoint({20, 10}));
    EXPECT_EQ(list.SelectedItem(), 0);
    SendMessage(list.Handle(), kMsgRButtonDown, 0, PackPoint({500, 300})); // right press: kept
    EXPECT_EQ(list.SelectedItem(), 0);
    SendMessage(list.Handle(), kMsgLButtonDown, 0, PackPoint({500, 300}));
    EXPECT_EQ(list.SelectedItem(), -1);
    using Changes = std::vector<std::pair<int, int>>;
    EXPECT_EQ(list.changes, (Changes{{-1, 5}, {5, 0}, {0, -1}}));
}

TEST(ListView, KeysMoveTheSelectionAndScrollItIntoView) {
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create(nullptr, {0, 0, 700, 400}, WindowStyle::Popup | WindowStyle::Visible));
    ProbeList list;
    ASSERT_TRUE(list.Create(&owner, {0, 0, 612, 224}, 2213, {ListMode::LargeIcon, false}));
    list.SetItemCount(30); // 4 columns, 8 rows of 112
    struct Step {
        int key;
        int selected;
        int scroll;
    } steps[] = {
        {kKeyDown, 0, 0},
        {kKeyRight, 1, 0},
        {kKeyDown, 5, 0},
        {kKeyDown, 9, 112},
        {kKeyLeft, 8, 112},
        {kKeyUp, 4, 112},
        {kKeyUp, 0, 0},
        {kKeyUp, 0, 0},
        {kKeyEnd, 29, 672},
        {kKeyRight, 29, 672},
        {kKeyHome, 0, 0},
        // A page is the two rows that fit; it stops at either end.
        {kKeyNext, 8, 112},
        {kKeyNext, 16, 336},
        {kKeyNext, 24, 560},
        {kKeyNext, 29, 672},
        {kKeyPrior, 21, 560},
        {kKeyPrior, 13, 336},
        {kKeyPrior, 5, 112},
        {kKeyPrior, 0, 0},
    };
    for (const Step& s : steps) {
        SendMessage(list.Handle(), kMsgKeyDown, WParam(s.key), 0);
        EXPECT_EQ(list.SelectedItem(), s.selected) << "key " << s.key;
        EXPECT_EQ(list.ScrollPos(), s.scroll) << "key " << s.key;
    }
}

TEST(ListView, ShrinkingTheItemsDropsALostSelectionAndClampsTheScroll) {
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create(nullptr, {0, 0, 300, 300}, WindowStyle::Popup | WindowStyle::Visible));
    ProbeList list;
    ASSERT_TRUE(list.Create(&owner, {0, 0, 100, 100}, 1007, {ListMode::Report, false}));
    list.SetRowHeight(20);
    list.SetItemCount(50);
    list.SetSelectedItem(40);
    SendMessage(list.Handle(), kMsgMouseWheel, WParam(std::uint16_t(-240)) << 16, 0);
    EXPECT_EQ(list.ScrollPos(), 120) << "two notches of three rows";
    list.SetScrollPos(10000);
    EXPECT_EQ(list.ScrollPos(), 900);
    list.SetItemCount(8);
    EXPECT_EQ(list.SelectedItem(), -1);
    EXPECT_EQ(list.ScrollPos(), 60);
    list.SetSelectedItem(8);
    EXPECT_EQ(list.SelectedItem(), -1) << "outside the items";
}

TEST(ListView, TheImageListHoldsOnePicturePerSlot) {
    ProbeList list;
    list.SetImageCount(3);
    Image picture;
    picture.Create({132, 80}, Rgb(0, 0, 0));
    EXPECT_TRUE(list.SetImage(2, picture));
    EXPECT_FALSE(list.SetImage(3, picture));
    EXPECT_FALSE(list.SetImage(-1, picture));
    EXPECT_EQ(list.GetImage(2).Size(), (Size{132, 80}));
    EXPECT_TRUE(list.GetImage(0).IsNull());
    EXPECT_TRUE(list.GetImage(7).IsNull());
}

} // namespace
