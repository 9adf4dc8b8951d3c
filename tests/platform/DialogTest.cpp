#include <gtest/gtest.h>

#include <functional>

#include "base/FakeTimerService.h"
#include "platform/Dialog.h"
#include "platform/Timers.h"
#include "tests/support/TestFolders.h"

using namespace platform;

namespace {

constexpr std::uint32_t kMsgFinish = kMsgUser + 7;

// A dialog that ends with the wparam of kMsgFinish, or does what the test gives it on start.
class ProbeDialog : public Dialog {
public:
    std::function<void(ProbeDialog&)> onInit;
    bool initialised = false;

    LResult WindowProc(std::uint32_t msg, WParam wparam, LParam lparam) override {
        if (msg == kMsgFinish) {
            EndDialog(int(wparam));
            return 0;
        }
        return Dialog::WindowProc(msg, wparam, lparam);
    }

protected:
    bool OnInitDialog() override {
        initialised = true;
        MoveWindow({0, 0, 347, 183});
        if (onInit)
            onInit(*this);
        return true;
    }
};

TEST(Dialog, DoModalReturnsWhatEndDialogWasGiven) {
    for (int expected : {1, 2, 17, -3}) {
        ProbeDialog dialog;
        dialog.onInit = [expected](ProbeDialog& d) {
            PostMessage(d.Handle(), kMsgFinish, WParam(expected), 0);
        };
        EXPECT_EQ(dialog.DoModal(nullptr), expected);
        EXPECT_TRUE(dialog.initialised);
        EXPECT_FALSE(dialog.IsCreated()) << "the window goes when the modal run ends";
    }
}

TEST(Dialog, EndDialogDuringInitialisationReturnsWithoutALoop) {
    ProbeDialog dialog;
    dialog.onInit = [](ProbeDialog& d) { d.EndDialog(5); };
    EXPECT_EQ(dialog.DoModal(nullptr), 5);
}

TEST(Dialog, KeysAndTheCloseBoxEndWithTheStandardResults) {
    struct Case {
        std::uint32_t msg;
        WParam wparam;
        int expected;
    } cases[] = {
        {kMsgKeyDown, WParam(kKeyReturn), kIdOk},
        {kMsgKeyDown, WParam(kKeyEscape), kIdCancel},
        {kMsgClose, 0, kIdCancel},
    };
    for (const Case& c : cases) {
        ProbeDialog dialog;
        dialog.onInit = [c](ProbeDialog& d) { PostMessage(d.Handle(), c.msg, c.wparam, 0); };
        EXPECT_EQ(dialog.DoModal(nullptr), c.expected) << "message " << c.msg;
    }
}

// Opens an inner dialog from its own modal loop, then ends with 4.
class OuterDialog : public ProbeDialog {
public:
    int innerResult = 0;
    LResult WindowProc(std::uint32_t msg, WParam w, LParam l) override {
        if (msg != kMsgUser + 8)
            return ProbeDialog::WindowProc(msg, w, l);
        ProbeDialog inner;
        inner.onInit = [](ProbeDialog& d) { PostMessage(d.Handle(), kMsgFinish, 3, 0); };
        innerResult = inner.DoModal(this);
        EndDialog(4);
        return 0;
    }
};

TEST(Dialog, NestedModalRunsReturnInnerFirst) {
    OuterDialog dialog;
    dialog.onInit = [](ProbeDialog& d) { PostMessage(d.Handle(), kMsgUser + 8, 0, 0); };
    EXPECT_EQ(dialog.DoModal(nullptr), 4);
    EXPECT_EQ(dialog.innerResult, 3);
}

// The outer dialog ends while an inner one is open (as when the host ends the program while a
// notice waits for an answer): the inner run ends as cancelled, then the outer one with its
// result, and a dialog opened after that ends at once.
class EndingOuterDialog : public ProbeDialog {
public:
    int innerResult = 0;
    int laterResult = 0;
    bool laterInitialised = false;
    LResult WindowProc(std::uint32_t msg, WParam w, LParam l) override {
        if (msg != kMsgUser + 8)
            return ProbeDialog::WindowProc(msg, w, l);
        ProbeDialog inner;
        inner.onInit = [this](ProbeDialog&) { PostMessage(Handle(), kMsgFinish, 6, 0); };
        innerResult = inner.DoModal(this);
        ProbeDialog later;
        laterResult = later.DoModal(this);
        laterInitialised = later.initialised;
        return 0;
    }
};

TEST(Dialog, EndingAnOuterDialogEndsTheRunsInsideIt) {
    EndingOuterDialog dialog;
    dialog.onInit = [](ProbeDialog& d) { PostMessage(d.Handle(), kMsgUser + 8, 0, 0); };
    EXPECT_EQ(dialog.DoModal(nullptr), 6);
    EXPECT_EQ(dialog.innerResult, kIdCancel);
    EXPECT_EQ(dialog.laterResult, kIdCancel);
    EXPECT_FALSE(dialog.laterInitialised);

    // Afterwards dialogs run as before.
    ProbeDialog next;
    next.onInit = [](ProbeDialog& d) { PostMessage(d.Handle(), kMsgFinish, 9, 0); };
    EXPECT_EQ(next.DoModal(nullptr), 9);
}

// A dialog that notes, once its loop runs, whether its window is on screen.
class WaitDialog : public Dialog {
public:
    WaitDialog(WindowStyle style, Rect size) : Dialog(style), m_size(size) {}
    bool wasVisible = false;

    LResult WindowProc(std::uint32_t msg, WParam w, LParam l) override {
        if (msg != kMsgUser + 9)
            return Dialog::WindowProc(msg, w, l);
        wasVisible = IsVisible();
        EndDialog(kIdOk);
        return 0;
    }

protected:
    bool OnInitDialog() override {
        MoveWindow(m_size);
        PostMessage(Handle(), kMsgUser + 9, 0, 0);
        return true;
    }

private:
    Rect m_size;
};

TEST(Dialog, AnInvisibleOrSizelessDialogRunsUnseen) {
    struct Case {
        WindowStyle style;
        Rect size;
        bool visible;
    } cases[] = {
        {WindowStyle::Popup, {10, 10, 357, 193}, true},
        {WindowStyle::Popup | WindowStyle::Invisible, {10, 10, 357, 193}, false},
        {WindowStyle::Popup, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        WaitDialog dialog(c.style, c.size);
        EXPECT_EQ(dialog.DoModal(nullptr), kIdOk);
        EXPECT_EQ(dialog.wasVisible, c.visible);
    }
}

TEST(Dialog, AFakeTimerCanEndTheDialog) {
    base::FakeTimerService timers;
    SetTimerServiceForTests(&timers);
    class TimedDialog : public Dialog {
    protected:
        bool OnInitDialog() override {
            SetTimer(1001, 800);
            return true;
        }
        void OnTimer(unsigned id) override { EndDialog(int(id)); }
    } dialog;
    // The test advances the fake timers from inside the loop, through a posted message.
    class Driver : public Window {
    public:
        base::FakeTimerService* timers = nullptr;
        LResult WindowProc(std::uint32_t msg, WParam w, LParam l) override {
            if (msg == kMsgUser)
                timers->Advance(800);
            return Window::WindowProc(msg, w, l);
        }
    } driver;
    driver.timers = &timers;
    ASSERT_TRUE(driver.Create(nullptr, {0, 0, 1, 1}, WindowStyle::Popup));
    PostMessage(driver.Handle(), kMsgUser, 0, 0);
    EXPECT_EQ(dialog.DoModal(nullptr), 1001);
    SetTimerServiceForTests(nullptr);
}

} // namespace

namespace {

// A dialog that notes where it was placed once its loop runs.
class PlacedDialog : public Dialog {
public:
    explicit PlacedDialog(Size size) : m_size(size) {}
    Rect placed;

    LResult WindowProc(std::uint32_t msg, WParam w, LParam l) override {
        if (msg != kMsgUser + 10)
            return Dialog::WindowProc(msg, w, l);
        placed = WindowRect();
        EndDialog(kIdOk);
        return 0;
    }

protected:
    bool OnInitDialog() override {
        MoveWindow({0, 0, m_size.cx, m_size.cy});
        PostMessage(Handle(), kMsgUser + 10, 0, 0);
        return true;
    }

private:
    Size m_size;
};

TEST(Dialog, ADialogIsCentredOverItsOwnerButNeverLeftOfOrAboveTheScreen) {
    Window owner;
    ASSERT_TRUE(owner.Create(nullptr, {200, 100, 600, 400}, WindowStyle::Popup));
    PlacedDialog small({200, 100});
    ASSERT_EQ(small.DoModal(&owner), kIdOk);
    EXPECT_EQ(small.placed.left, 300);
    EXPECT_EQ(small.placed.top, 200);
    // Larger than its owner and the space before it: kept at the screen's edges.
    PlacedDialog large({1200, 900});
    ASSERT_EQ(large.DoModal(&owner), kIdOk);
    EXPECT_EQ(large.placed.left, 0);
    EXPECT_EQ(large.placed.top, 0);
    EXPECT_EQ(large.placed.Width(), 1200);
}

// A window that took the mouse for a press which opened a dialog gets no release: the dialog
// ends its capture, or every press after the dialog would go to that window.
TEST(Dialog, ADialogEndsTheCaptureOfTheWindowPressedToOpenIt) {
    Window owner;
    ASSERT_TRUE(owner.Create(nullptr, {200, 100, 600, 400}, WindowStyle::Popup));
    Window button;
    ASSERT_TRUE(button.Create(&owner, {10, 10, 90, 34}, WindowStyle::Child));
    owner.Show();
    button.SetCapture();
    ASSERT_TRUE(button.HasCapture());
    ProbeDialog dialog;
    dialog.onInit = [](ProbeDialog& d) { PostMessage(d.Handle(), kMsgFinish, WParam(kIdOk), 0); };
    ASSERT_EQ(dialog.DoModal(&owner), kIdOk);
    EXPECT_FALSE(button.HasCapture());
}

} // namespace
