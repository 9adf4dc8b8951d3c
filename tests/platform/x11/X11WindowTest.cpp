#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "platform/Application.h"
#include "platform/Window.h"
#include "platform/WindowWidget.h"

using namespace platform;

namespace {

class PlainWindow : public Window {
public:
    int received = 0;
    LResult WindowProc(std::uint32_t msg, WParam w, LParam l) override {
        if (msg == kMsgUser + 1)
            ++received;
        return Window::WindowProc(msg, w, l);
    }
};

TEST(X11Window, ATopLevelWindowsHandleIsItsXWindowId) {
    ASSERT_TRUE(Application::HasX11());
    EXPECT_EQ(Application::PrimaryScreenSize(), (Size{1920, 1080}));
    PlainWindow main, child;
    ASSERT_TRUE(main.Create(nullptr, {100, 100, 1066, 681},
                            WindowStyle::Popup | WindowStyle::Topmost | WindowStyle::AppWindow |
                                WindowStyle::Visible));
    ASSERT_TRUE(child.Create(&main, {0, 0, 10, 10}, WindowStyle::Child | WindowStyle::Visible));
    const WindowHandle handle = main.Handle();
    EXPECT_EQ(handle, WindowHandle(main.Widget()->winId()));
    EXPECT_LT(handle, 0x20000000u) << "an X id keeps its top three bits clear";
    EXPECT_GE(child.Handle(), 0x80000000u) << "a child is not made a native window";
    EXPECT_FALSE(child.Widget()->testAttribute(Qt::WA_NativeWindow));
    EXPECT_EQ(FromHandle(handle), &main);
    ASSERT_TRUE(PostMessage(handle, kMsgUser + 1, 0, 0));
    Application::ProcessEvents();
    EXPECT_EQ(main.received, 1);
}

TEST(X11Window, TopmostAndTextChangesKeepTheXWindow) {
    PlainWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 200, 100},
                              WindowStyle::Popup | WindowStyle::Topmost | WindowStyle::Visible));
    const WindowHandle handle = window.Handle();
    window.SetTopmost(false);
    window.SetTopmost(true);
    window.SetWindowText(u"Velmora-企业版");
    window.Hide();
    window.Show();
    EXPECT_EQ(WindowHandle(window.Widget()->winId()), handle);
    EXPECT_TRUE(window.Widget()->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.Widget()->windowHandle()->title(), QString::fromUtf8("Velmora-企业版"));
}

} // namespace
