#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/EditBox.h"
#include "platform/ToolTip.h"
#include "platform/Window.h"
#include "platform/WindowWidget.h"

// These tests drive the Qt widget behind a window with Qt events, as the window system would,
// and check what reaches the window's handlers.
using namespace platform;

namespace {

class EventWindow : public Window {
public:
    std::vector<std::string> log;
    std::vector<std::pair<unsigned, unsigned>> notices; // (id, code) of kMsgCommand
    Color paint = Rgb(255, 0, 0);

    LResult WindowProc(std::uint32_t msg, WParam wparam, LParam lparam) override {
        if (msg == kMsgCommand)
            notices.emplace_back(CommandId(wparam), CommandCode(wparam));
        return Window::WindowProc(msg, wparam, lparam);
    }

protected:
    void Log(const std::string& what, Point p) {
        log.push_back(what + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnPaint(Canvas& canvas) override { canvas.FillRect(ClientRect(), paint); }
    void OnLButtonDown(Point p) override { Log("ldown", p); }
    void OnLButtonUp(Point p) override { Log("lup", p); }
    void OnLButtonDblClk(Point p) override { Log("ldbl", p); }
    void OnRButtonUp(Point p) override { Log("rup", p); }
    void OnMouseMove(Point p) override { Log("move", p); }
    void OnMouseLeave() override { log.push_back("leave"); }
    void OnMouseWheel(int delta, Point p) override { Log("wheel" + std::to_string(delta), p); }
    void OnKeyDown(int key, Modifiers m) override {
        log.push_back("key " + std::to_string(key) + " " + std::to_string(unsigned(m)));
    }
    void OnClose() override { log.push_back("close"); }
};

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

using Log = std::vector<std::string>;

TEST(WindowEvents, MouseEventsReachTheHandlersWithClientPoints) {
    EventWindow window;
    ASSERT_TRUE(window.Create(nullptr, {100, 100, 300, 200}, WindowStyle::Popup));
    QWidget* w = window.Widget();
    SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, {5, 6});
    SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 6});
    SendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 6});
    SendMouse(w, QEvent::MouseMove, Qt::NoButton, {7, 8});
    SendMouse(w, QEvent::MouseButtonRelease, Qt::RightButton, {9, 10});
    QWheelEvent wheel(QPointF(3, 4), QPointF(w->mapToGlobal(QPoint(3, 4))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    EXPECT_EQ(window.log,
              (Log{"ldown 5,6", "lup 5,6", "ldbl 5,6", "move 7,8", "rup 9,10", "wheel-120 3,4"}));
}

TEST(WindowEvents, KeysArriveAsClassicKeyCodes) {
    EventWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup));
    QWidget* w = window.Widget();
    SendKey(w, Qt::Key_Return);
    SendKey(w, Qt::Key_Escape);
    SendKey(w, Qt::Key_A, Qt::ControlModifier);
    SendKey(w, Qt::Key_Tab, Qt::ControlModifier);
    SendKey(w, Qt::Key_F2);
    SendKey(w, Qt::Key_Delete, Qt::ShiftModifier);
    SendKey(w, Qt::Key_VolumeUp); // no classic code: not delivered
    EXPECT_EQ(window.log,
              (Log{"key 13 0", "key 27 0", "key 65 2", "key 9 2", "key 113 0", "key 46 1"}));
}

// A top-level window that takes F2 and Ctrl+Tab before its controls.
class KeyTakingWindow : public EventWindow {
public:
    bool PreTranslateKey(int key, Modifiers m) override {
        const bool taken = key == kKeyF2 || (key == kKeyTab && HasModifier(m, Modifiers::Control));
        if (taken)
            log.push_back("taken " + std::to_string(key));
        return taken;
    }
};

TEST(WindowEvents, TheTopLevelWindowSeesKeysBeforeItsFocusedControl) {
    KeyTakingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 200, 200}, WindowStyle::Popup));
    EventWindow control;
    ASSERT_TRUE(
        control.Create(&window, {10, 10, 50, 50}, WindowStyle::Child | WindowStyle::Visible));
    SendKey(control.Widget(), Qt::Key_F2);
    SendKey(control.Widget(), Qt::Key_Tab, Qt::ControlModifier);
    SendKey(control.Widget(), Qt::Key_Tab);
    SendKey(control.Widget(), Qt::Key_A);
    SendKey(window.Widget(), Qt::Key_F2);
    EXPECT_EQ(window.log, (Log{"taken 113", "taken 9", "taken 113"}));
    EXPECT_EQ(control.log, (Log{"key 9 0", "key 65 0"}));
}

TEST(WindowEvents, LeaveIsReportedOnceAfterEachTrackRequest) {
    EventWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.Widget(), &leave);
    EXPECT_TRUE(window.log.empty()) << "not tracked";
    window.TrackMouseLeave();
    QApplication::sendEvent(window.Widget(), &leave);
    QApplication::sendEvent(window.Widget(), &leave);
    EXPECT_EQ(window.log, (Log{"leave"}));
}

TEST(WindowEvents, CaptureIsHeldUntilReleased) {
    EventWindow window;
    ASSERT_TRUE(
        window.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup | WindowStyle::Visible));
    EXPECT_FALSE(window.HasCapture());
    window.SetCapture();
    EXPECT_TRUE(window.HasCapture());
    window.ReleaseCapture();
    EXPECT_FALSE(window.HasCapture());
    window.SetCapture();
    window.Destroy(); // a destroyed window gives the capture up
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(WindowEvents, CloseIsTheWindowsDecision) {
    EventWindow window;
    ASSERT_TRUE(
        window.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup | WindowStyle::Visible));
    window.Widget()->close();
    EXPECT_EQ(window.log, (Log{"close"}));
    EXPECT_TRUE(window.IsVisible());
}

TEST(WindowEvents, PaintingRunsThroughOnPaint) {
    EventWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 40, 30}, WindowStyle::Popup | WindowStyle::Visible));
    window.paint = Rgb(41, 117, 230);
    QImage shot = window.Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 15), QColor(41, 117, 230));
    EXPECT_EQ(window.ClientRect(), (Rect{0, 0, 40, 30}));
}

TEST(WindowEvents, ChildGeometryAndVisibility) {
    EventWindow parent, child;
    ASSERT_TRUE(
        parent.Create(nullptr, {0, 0, 200, 100}, WindowStyle::Popup | WindowStyle::Visible));
    ASSERT_TRUE(child.Create(&parent, {10, 20, 60, 50}, WindowStyle::Child));
    EXPECT_FALSE(child.IsVisible());
    child.Show();
    EXPECT_TRUE(child.IsVisible());
    EXPECT_EQ(child.RectInParent(), (Rect{10, 20, 60, 50}));
    EXPECT_EQ(child.ClientRect(), (Rect{0, 0, 50, 30}));
    child.MoveWindow({0, 0, 5, 5});
    EXPECT_EQ(child.ClientRect(), (Rect{0, 0, 5, 5}));
    EventWindow orphan;
    EXPECT_FALSE(orphan.Create(nullptr, {0, 0, 5, 5}, WindowStyle::Child)) << "no parent";
    child.SetWindowText(u"名称");
    EXPECT_EQ(child.WindowText(), u"名称");
}

TEST(EditBox, TellsItsParentOfChangesAndEnter) {
    EventWindow parent;
    ASSERT_TRUE(
        parent.Create(nullptr, {0, 0, 300, 100}, WindowStyle::Popup | WindowStyle::Visible));
    EditBox edit;
    ASSERT_TRUE(edit.Create(&parent, {38, 43, 583, 60}, 3000));
    edit.SetText(u"门窗");
    EXPECT_EQ(edit.Text(), u"门窗");
    EXPECT_EQ(edit.WindowText(), u"门窗");
    using Notices = std::vector<std::pair<unsigned, unsigned>>;
    EXPECT_EQ(parent.notices, (Notices{{3000, EditBox::kNotifyChange}}));
    edit.SetText(u"门窗"); // unchanged: no notice
    EXPECT_EQ(parent.notices.size(), 1u);

    auto* line = edit.Widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    parent.notices.clear();
    SendKey(line, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    SendKey(line, Qt::Key_Return);
    SendKey(line, Qt::Key_Escape);
    EXPECT_EQ(edit.Text(), u"门窗x");
    EXPECT_EQ(parent.notices,
              (Notices{{3000, EditBox::kNotifyChange}, {3000, EditBox::kNotifyEnter}}));
    // Enter and Escape go on to the parent, as in a dialog.
    EXPECT_EQ(parent.log, (Log{"key 13 0", "key 27 0"}));
}

TEST(ToolTip, ShowsTheToolsTextOnlyInsideItsArea) {
    EventWindow a, b;
    ASSERT_TRUE(a.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup));
    ASSERT_TRUE(b.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup));
    ToolTip tips;
    tips.AddTool(a, u"留言");
    tips.AddTool(b, u"", Rect{10, 10, 20, 20}); // registered empty, filled in later
    EXPECT_EQ(tips.TipAt(a, {50, 50}), u"留言");
    EXPECT_EQ(tips.TipAt(b, {15, 15}), u"");
    tips.UpdateTipText(b, u"统计");
    EXPECT_EQ(tips.TipAt(b, {15, 15}), u"统计");
    EXPECT_EQ(tips.TipAt(b, {25, 15}), u"");
    tips.Activate(false);
    EXPECT_EQ(tips.TipAt(a, {50, 50}), u"");
    tips.Activate(true);
    tips.RemoveTool(a);
    EXPECT_EQ(tips.TipAt(a, {50, 50}), u"");
}

} // namespace
