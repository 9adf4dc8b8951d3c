#include "platform/x11/XcbHostLink.h"
#include "base/TextConvert.h"
#include "host/HostProtocol.h"
#include "platform/x11/CreateHostLink.h"
#include "tests/support/PumpUntil.h"
#include "tools/hostsim/XcbHost.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>
#include <optional>

namespace host {
namespace {

using testsupport::PumpUntil;

struct Received {
    std::uint32_t msg, wparam, lparam;
};

class RecordingListener : public HostLinkListener {
public:
    void OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) override {
        messages.push_back({msg, wparam, lparam});
    }
    std::uint32_t OnCopyData(std::uint32_t dataWord, std::u16string text,
                             base::WindowHandle sender) override {
        texts.push_back({dataWord, std::move(text), sender});
        return dataWord == kCopyOpenGallery ? 1 : 0;
    }
    struct Text {
        std::uint32_t word;
        std::u16string text;
        base::WindowHandle sender;
    };
    std::vector<Received> messages;
    std::vector<Text> texts;
};

// The system's window and link in this process; the host is a second X client of the same
// display (the simulator's own connection class).
class XcbHostLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        window.setTitle("Velmora-企业版");
        window.show();
        own = static_cast<base::WindowHandle>(window.winId());
        link = x11::CreateHostLink();
        ASSERT_NE(dynamic_cast<x11::XcbHostLink*>(link.get()), nullptr);
        link->Listen(own, &listener);
        ASSERT_TRUE(host.Connected());
        hostWindow = host.CreateHostWindow("Ostrevan");
        ASSERT_NE(hostWindow, 0u);
    }

    std::optional<hostsim::HostEvent> NextHostEvent() {
        std::optional<hostsim::HostEvent> event;
        PumpUntil([&] {
            if (!event)
                event = host.NextEvent();
            return event.has_value();
        });
        return event;
    }

    QWindow window;
    base::WindowHandle own = 0;
    std::unique_ptr<HostLink> link;
    RecordingListener listener;
    hostsim::XcbHost host;
    std::uint32_t hostWindow = 0;
};

TEST_F(XcbHostLinkTest, PostedHostMessagesReachTheListenerInOrder) {
    ASSERT_TRUE(host.Post(own, kHostCommandMessage, 1, hostWindow));
    ASSERT_TRUE(host.Post(own, kHostCommandMessage, 5, 0xFFFFFFFF));
    ASSERT_TRUE(PumpUntil([&] { return listener.messages.size() == 2; }));
    EXPECT_EQ(listener.messages[0].msg, 3044u);
    EXPECT_EQ(listener.messages[0].wparam, 1u);
    EXPECT_EQ(listener.messages[0].lparam, hostWindow);
    EXPECT_EQ(listener.messages[1].wparam, 5u);
    EXPECT_EQ(listener.messages[1].lparam, 0xFFFFFFFFu);
}

TEST_F(XcbHostLinkTest, TextRequestsAreReadDeletedAndAnswered) {
    const std::pair<std::uint32_t, std::string> requests[] = {
        {kCopyUser, "1024&^&abc"}, {kCopyOpenGallery, "门窗"}, {kCopySearch, ""}};
    for (const auto& [word, text] : requests) {
        SCOPED_TRACE(text);
        listener.texts.clear();
        const std::uint32_t property = host.SendCopyData(own, hostWindow, word, text);
        ASSERT_NE(property, 0u);
        const auto reply = NextHostEvent();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->kind, hostsim::HostEvent::Kind::Reply);
        EXPECT_EQ(reply->window, hostWindow);
        EXPECT_EQ(reply->data[0], kCopyDataMessage);
        EXPECT_EQ(reply->data[1], word == kCopyOpenGallery ? 1u : 0u);
        EXPECT_EQ(reply->data[2], property);
        ASSERT_EQ(listener.texts.size(), 1u);
        EXPECT_EQ(listener.texts[0].word, word);
        EXPECT_EQ(listener.texts[0].text, base::Utf8ToUtf16(text));
        EXPECT_EQ(listener.texts[0].sender, hostWindow);

        auto* connection =
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const auto cookie =
            xcb_get_property(connection, 0, own, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> left(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        ASSERT_TRUE(left);
        EXPECT_EQ(left->type, std::uint32_t{XCB_ATOM_NONE}) << "the request's property stays";
    }
}

TEST_F(XcbHostLinkTest, MessagesForOtherWindowsOrOfOtherTypesAreLeftToTheToolkit) {
    QWindow other;
    other.show();
    ASSERT_TRUE(host.Post(static_cast<std::uint32_t>(other.winId()), kHostCommandMessage, 3, 1));
    ASSERT_TRUE(host.Post(own, kHostCommandMessage, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return !listener.messages.empty(); }));
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0].wparam, 0u);
}

// The host reads its text when the message arrives, so the text must be in place by then.
TEST_F(XcbHostLinkTest, TheHostSeesTheTextBeforeThePost) {
    const std::u16string path = u"/数据/门窗/推拉门 1.dwg";
    ASSERT_TRUE(link->SetWindowText(hostWindow, path));
    ASSERT_TRUE(link->Post(hostWindow, kHostNotifyMessage, own, kCodeInsertYL));
    const auto event = NextHostEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, hostsim::HostEvent::Kind::Message);
    EXPECT_EQ(event->window, hostWindow);
    EXPECT_EQ(event->data[0], kHostNotifyMessage);
    EXPECT_EQ(event->data[1], own);
    EXPECT_EQ(event->data[2], kCodeInsertYL);
    EXPECT_EQ(host.WindowText(hostWindow), base::Utf16ToUtf8(path));
}

TEST_F(XcbHostLinkTest, GoneWindowsAreNotWindows) {
    EXPECT_TRUE(link->IsWindow(hostWindow));
    EXPECT_TRUE(link->IsWindow(own));
    EXPECT_FALSE(link->IsWindow(0));
    host.DestroyWindow(hostWindow);
    EXPECT_FALSE(link->IsWindow(hostWindow));
    EXPECT_FALSE(link->Post(hostWindow, kHostNotifyMessage, own, kCodeInsert));
    EXPECT_FALSE(link->SetWindowText(hostWindow, u"/a.dwg"));
    EXPECT_FALSE(link->Post(0, kHostNotifyMessage, own, kCodeInsert));
}

} // namespace
} // namespace host
