#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "platform/Canvas.h"
#include "platform/ComboBox.h"
#include "platform/PopupMenu.h"
#include "platform/WindowWidget.h"

using namespace platform;

namespace {

class Parent : public Window {
public:
    std::vector<std::pair<unsigned, unsigned>> notices;
    LResult WindowProc(std::uint32_t msg, WParam w, LParam l) override {
        if (msg == kMsgCommand)
            notices.emplace_back(CommandId(w), CommandCode(w));
        return Window::WindowProc(msg, w, l);
    }
};

// A combo box that records its drawing requests and picks, like the folder list of the dialogs.
class FolderList : public ComboBox {
public:
    std::vector<std::pair<int, bool>> drawn;
    int picks = 0;

protected:
    void DrawItem(Canvas& canvas, int index, const Rect& r, bool hot) override {
        drawn.emplace_back(index, hot);
        ComboBox::DrawItem(canvas, index, r, hot);
    }
    void OnSelChange() override { ++picks; }
};

TEST(ComboBox, AHiddenBoxDropsItsListAndReportsThePick) {
    Parent parent;
    ASSERT_TRUE(
        parent.Create(nullptr, {0, 0, 400, 300}, WindowStyle::Popup | WindowStyle::Visible));
    FolderList box;
    ASSERT_TRUE(box.Create(&parent, {70, 210, 177, 244}, 1002));
    EXPECT_FALSE(box.IsVisible());
    box.ShowDropDown();
    EXPECT_FALSE(box.IsDroppedDown()) << "nothing to show";
    for (const char16_t* name : {u"我的收藏", u"门窗", u"家具"})
        box.AddString(name);
    box.SetItemHeight(24);
    box.SetCurSel(0);
    box.ShowDropDown();
    ASSERT_TRUE(box.IsDroppedDown());
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->height(), 3 * 24);
    list->grab();
    EXPECT_EQ(box.drawn, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}));

    QPointF at(10, 24 + 5); // on the second item
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.GetLBText(box.GetCurSel()), u"门窗");
    EXPECT_EQ(box.picks, 1);
    EXPECT_FALSE(box.IsDroppedDown());
    EXPECT_EQ(parent.notices,
              (std::vector<std::pair<unsigned, unsigned>>{{1002, ComboBox::kNotifySelChange}}));
}

TEST(ComboBox, SelectionStaysWithinTheItems) {
    Parent parent;
    ASSERT_TRUE(parent.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup));
    ComboBox box;
    ASSERT_TRUE(box.Create(&parent, {0, 0, 50, 20}, 7));
    box.AddString(u"a");
    box.SetCurSel(3);
    EXPECT_EQ(box.GetCurSel(), -1);
    box.PickItem(5);
    EXPECT_TRUE(parent.notices.empty()) << "a pick outside the items is ignored";
    EXPECT_EQ(box.GetLBText(-1), u"");
    box.SetCurSel(0);
    box.ResetContent();
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.GetCurSel(), -1);
}

TEST(PopupMenu, TrackReturnsThePickedIdOrZero) {
    struct Case {
        int pick; // index of the action to trigger; -1 dismisses
        unsigned expected;
    } cases[] = {{0, 2001}, {2, 2003}, {-1, 0}};
    for (const Case& c : cases) {
        PopupMenu menu;
        menu.AppendItem(2001, u"收藏图块");
        menu.AppendSeparator();
        menu.AppendItem(2002, u"移动", false);
        menu.AppendItem(2003, u"删除");
        EXPECT_EQ(menu.ItemCount(), 3);
        QTimer::singleShot(0, [c] {
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!open)
                return;
            QList<QAction*> actions;
            for (QAction* action : open->actions())
                if (!action->isSeparator())
                    actions << action;
            if (c.pick < 0) {
                open->close();
                return;
            }
            // As the user does: highlight the item, then press Enter.
            open->setActiveAction(actions[c.pick]);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(open, &enter);
        });
        // Should the menu not react, this closes it so the test fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* open = QApplication::activePopupWidget())
                open->close();
        });
        guard.start(10000);
        EXPECT_EQ(menu.Track(nullptr, {100, 100}), c.expected);
    }
    PopupMenu empty;
    EXPECT_EQ(empty.Track(nullptr, {0, 0}), 0u);
}

} // namespace
