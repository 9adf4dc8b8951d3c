#include "base/Redact.h"
#include "host/HostSession.h"
#include "platform/Timers.h"
#include "platform/x11/CreateHostLink.h"
#include "tests/host/FakeHostSessionOwner.h"
#include "tests/platform/x11/HostSimProcess.h"
#include "tests/support/PumpUntil.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace host {
namespace {

using ::testing::HasSubstr;
using testing::HostSimProcess;

// The main window's side with a real modal wait: a nested event loop on the real timers.
class LoopOwner : public testing::FakeHostSessionOwner {
public:
    void RunHostWait() override {
        calls.push_back("RunHostWait");
        m_loop.exec();
    }
    void EndHostWait() override {
        calls.push_back("EndHostWait");
        m_loop.quit();
    }

private:
    QEventLoop m_loop;
};

std::uint32_t WindowOf(const std::string& line) {
    return static_cast<std::uint32_t>(std::stoul(line.substr(line.find(' ') + 1)));
}

// The host simulator as a separate process, attached to this process's window, which runs the
// system's host session on the X11 link.
class HostSimSessionTest : public ::testing::Test {
protected:
    void Start(std::vector<std::string> extra = {}) {
        window.setTitle("Velmora-企业版");
        window.show();
        own = static_cast<base::WindowHandle>(window.winId());
        link = x11::CreateHostLink();
        session = std::make_unique<HostSession>(*link, owner.Owners(), own, platform::Timers());
        link->Listen(own, session.get());
        extra.insert(extra.begin(), {"--attach", std::to_string(own)});
        host = std::make_unique<HostSimProcess>(extra);
        const std::string line = host->WaitForLine("window ");
        ASSERT_FALSE(line.empty()) << host->Output();
        hostWindow = WindowOf(line);
        ASSERT_FALSE(host->WaitForLine("velmora ").empty());
        session->SetHostWindow(hostWindow);
    }

    // Runs action from the event loop whenever a new host line arrives while the session waits.
    void WhileWaiting(std::function<void(const std::string&)> action) {
        QObject::connect(&watch, &QTimer::timeout, [this, action] {
            const std::size_t before = host->Lines().size();
            const std::size_t after = host->Poll();
            for (std::size_t i = before; i < after; ++i)
                action(host->Lines()[i]);
        });
        watch.start(10);
    }

    QWindow window;
    base::WindowHandle own = 0;
    std::unique_ptr<HostLink> link;
    LoopOwner owner;
    std::unique_ptr<HostSession> session;
    std::unique_ptr<HostSimProcess> host;
    std::uint32_t hostWindow = 0;
    QTimer watch;
};

TEST_F(HostSimSessionTest, SignInRemindsEvery2400MsUntilTheHostAnswers) {
    Start({"--no-signin"});
    int reminders = 0;
    WhileWaiting([&](const std::string& line) {
        if (line.find("code=14") != std::string::npos && ++reminders == 2)
            host->WriteLine("copydata 416 1024&^&abc");
    });
    QElapsedTimer clock;
    clock.start();

    EXPECT_EQ(session->RequestSignIn(), 1024);

    EXPECT_GE(clock.elapsed(), 4800);
    EXPECT_EQ(reminders, 2);
    EXPECT_EQ(session->UserToken(), u"abc");
    EXPECT_THAT(host->Output(), HasSubstr("1128 wparam=" + std::to_string(own) + " code=12"));
    EXPECT_THAT(host->Output(), HasSubstr("reply 416 result=0"));
}

TEST_F(HostSimSessionTest, SignInEndsWhenTheHostWindowIsDestroyed) {
    Start({"--no-signin"});
    WhileWaiting([&](const std::string& line) {
        if (line.find("code=14") != std::string::npos)
            host->WriteLine("destroy");
    });

    EXPECT_EQ(session->RequestSignIn(), HostSession::kUserWaiting);

    EXPECT_THAT(host->Output(), HasSubstr("destroyed " + std::to_string(hostWindow)));
    EXPECT_THAT(owner.calls.back(), "ShowAfterHostWait");
}

TEST_F(HostSimSessionTest, TheSimulatorAnswersSignInWithoutShowingTheToken) {
    Start({"--signin-id", "77", "--signin-token", "s3cr3t"});
    EXPECT_EQ(session->RequestSignIn(), 77);
    EXPECT_EQ(session->UserToken(), u"s3cr3t");
    ASSERT_FALSE(host->WaitForLine("signin answered").empty());
    EXPECT_THAT(host->Output(), HasSubstr("token=" + base::RedactToken(u"s3cr3t")));
    EXPECT_THAT(host->Output(), ::testing::Not(HasSubstr("s3cr3t")));
}

TEST_F(HostSimSessionTest, InsertWithModeYLGivesTheHostThePathAndCode10) {
    Start();
    session->SetInsertMode(u"YL");
    ASSERT_TRUE(session->InsertIntoHost(u"/数据/门窗/推拉门.dwg"));
    const std::string line = host->WaitForLine("1128 ");
    EXPECT_EQ(line, "1128 wparam=" + std::to_string(own) + " code=10 text=/数据/门窗/推拉门.dwg");
}

TEST_F(HostSimSessionTest, UserFromTextRequests) {
    Start();
    host->WriteLine("copydata 416 1024&^&abc");
    ASSERT_FALSE(host->WaitForLine("reply 416").empty());
    EXPECT_EQ(session->UserId(), 1024);
    EXPECT_EQ(session->UserToken(), u"abc");
    host->WriteLine("copydata 416 &^&abc");
    ASSERT_FALSE(host->WaitForLine("reply 416").empty());
    EXPECT_EQ(session->UserId(), 1);
    host->WriteLine("copydata 412 门窗");
    EXPECT_EQ(host->WaitForLine("reply 412"), "reply 412 result=1");
}

TEST_F(HostSimSessionTest, OnlyTheCurrentHostCanHideOrEndTheSystem) {
    Start();
    const std::uint32_t first = hostWindow;
    host->WriteLine("newwindow");
    const std::uint32_t second = WindowOf(host->WaitForLine("window "));
    host->WriteLine("msg 3044 1 hwnd");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return session->HostWindow() == second; }));
    owner.calls.clear();
    host->WriteLine("msg 3044 3 " + std::to_string(first));
    host->WriteLine("msg 3044 2 " + std::to_string(first));
    host->WriteLine("msg 3044 3 hwnd");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !owner.calls.empty(); }));
    EXPECT_THAT(owner.calls, ::testing::ElementsAre("Hide"));
    host->WriteLine("msg 3044 2 hwnd");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return owner.calls.back() == "Quit"; }));
}

} // namespace
} // namespace host
