#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <poll.h>

#include "base/Redact.h"
#include "base/TextConvert.h"
#include "tests/support/DesktopRun.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using namespace e2e;

// The decimal number that follows key in line; 0 when there is none.
std::uint32_t NumberAfter(const std::string& line, const std::string& key) {
    size_t at = line.find(key);
    return at == std::string::npos ? 0 : std::strtoul(line.c_str() + at + key.size(), nullptr, 10);
}

enum class Match { Anywhere, Start };

// The output of one process read as lines from a position on. The reply to a text request and
// Velmora's report on it come from two processes through one pipe, in either order, so each wait
// searches from a given position instead of consuming the lines it passes.
class OutputLines {
public:
    explicit OutputLines(ChildProcess& process) : m_process(process) {}

    // Waits for a whole line that starts at or after from and holds text (begins with it for
    // Match::Start); the line, or "" on time-out. *next becomes the position after that line.
    std::string Await(const std::string& text, size_t from, Match match, size_t* next) {
        auto deadline = std::chrono::steady_clock::now() + kLineTimeout;
        for (;;) {
            const std::string& output = m_process.Output();
            for (size_t end; (end = output.find('\n', from)) != std::string::npos; from = end + 1) {
                std::string line = output.substr(from, end - from);
                size_t at = line.find(text);
                if (at != std::string::npos && (match == Match::Anywhere || at == 0)) {
                    *next = end + 1;
                    return line;
                }
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !m_process.ReadSome(left))
                return {};
        }
    }

private:
    ChildProcess& m_process;
};

// The parent of a process as the kernel lists it; 0 when the process is gone.
pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    int parent = 0;
    if (close == std::string::npos ||
        std::sscanf(text.c_str() + close + 1, " %*c %d", &parent) != 1)
        return 0;
    return parent;
}

// A second X client that watches the map state of Velmora's window.
class MapWatch {
public:
    MapWatch(const std::string& display, std::uint32_t window)
        : m_connection(xcb_connect(display.c_str(), nullptr)), m_window(window) {
        // Structure events wake the wait below when the window is mapped or unmapped; the mask
        // is this client's own and changes nothing for Velmora.
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Waits until the window's map state is state; false on time-out or when the window is gone.
    bool AwaitState(std::uint8_t state) {
        auto deadline = std::chrono::steady_clock::now() + kLineTimeout;
        for (;;) {
            xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, m_window), nullptr);
            if (!reply)
                return false;
            bool done = reply->map_state == state;
            std::free(reply);
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (done || left.count() <= 0)
                return done;
            pollfd p{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left.count()));
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
                std::free(event);
        }
    }

private:
    xcb_connection_t* m_connection;
    std::uint32_t m_window;
};

// What Velmora reports after a host message, and hostsim's line on Velmora's reply if any.
struct HostState {
    std::uint32_t hostWindow = 0;
    long userId = 0;
    std::string fingerprint;
    std::string reply;
};

// Velmora and the host simulator as two real processes on a private X server: hostsim creates
// its host window and starts Velmora with a launch command naming it, as the host does.
// Velmora inherits hostsim's standard output and error, so one pipe carries both.
class HostProtocolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_display = new testsupport::VirtualDisplay(); }
    static void TearDownTestSuite() {
        delete s_display;
        s_display = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(s_display->Display().empty()) << "cannot start Xvfb";
        std::filesystem::create_directories(home.DataFolder() / "search");
        std::ofstream(home.DataFolder() / "search/ver.ini") << "[search]\nver=3\n";
        host = std::make_unique<ChildProcess>(
            Program("hostsim"), std::vector<std::string>{"--velmora", VelmoraProgram().string()},
            home.Environment("xcb", s_display->Display()));
        lines = std::make_unique<OutputLines>(*host);
        firstHost = NumberAfter(Await("window ", Match::Start), "window ");
        ASSERT_NE(firstHost, 0u) << host->Output();
        velmoraPid = static_cast<pid_t>(NumberAfter(Await("velmora started pid="), "pid="));
        ASSERT_GT(velmoraPid, 0) << host->Output();
        velmora = NumberAfter(Await("main window ready, handle "), "handle ");
        ASSERT_NE(velmora, 0u) << host->Output();
        Send("attach " + std::to_string(velmora));
        ASSERT_FALSE(Await("velmora " + std::to_string(velmora), Match::Start).empty());
    }

    void TearDown() override {
        if (!host || !host->Started())
            return;
        // While hostsim is stopped it cannot reap Velmora, so Velmora's process id stays its own
        // until the kill below, whether Velmora still runs or has just ended.
        kill(host->Pid(), SIGSTOP);
        if (velmoraPid > 0 && ParentOf(velmoraPid) == host->Pid())
            kill(velmoraPid, SIGKILL);
        host->Kill();
    }

    void Send(const std::string& command) { ASSERT_TRUE(host->WriteLine(command)); }

    // The next line after those already awaited that holds text; "" on time-out.
    std::string Await(const std::string& text, Match match = Match::Anywhere) {
        return lines->Await(text, cursor, match, &cursor);
    }

    // Sends a command and reads Velmora's report on it and, when a reply is expected, hostsim's
    // line on the reply, whichever comes first.
    HostState SendAndReport(const std::string& command, bool expectReply = false) {
        size_t from = cursor;
        size_t afterState = from;
        size_t afterReply = from;
        Send(command);
        HostState state;
        std::string line = lines->Await(", token ", from, Match::Anywhere, &afterState);
        if (line.empty()) {
            ADD_FAILURE() << "no report after " << command << "\n" << host->Output();
            return state;
        }
        state.hostWindow = NumberAfter(line, "host window ");
        size_t id = line.find("user id ");
        state.userId =
            id == std::string::npos ? 0 : std::strtol(line.c_str() + id + 8, nullptr, 10);
        state.fingerprint = line.substr(line.find(", token ") + 8);
        if (expectReply)
            state.reply = lines->Await("reply ", from, Match::Start, &afterReply);
        cursor = std::max(afterState, afterReply);
        return state;
    }

    static inline testsupport::VirtualDisplay* s_display = nullptr;
    VelmoraHome home;
    std::unique_ptr<ChildProcess> host;
    std::unique_ptr<OutputLines> lines;
    size_t cursor = 0;
    std::uint32_t firstHost = 0;
    std::uint32_t velmora = 0;
    pid_t velmoraPid = -1;
};

TEST_F(HostProtocolTest, AStaleHostCannotHideOrEndVelmora) {
    Send("newwindow");
    std::uint32_t second = NumberAfter(Await("window ", Match::Start), "window ");
    ASSERT_NE(second, 0u);
    EXPECT_EQ(SendAndReport("msg 3044 1 hwnd").hostWindow, second);

    EXPECT_EQ(SendAndReport("msg 3044 3 " + std::to_string(firstHost)).hostWindow, second);
    EXPECT_EQ(SendAndReport("msg 3044 2 " + std::to_string(firstHost)).hostWindow, second);
    EXPECT_EQ(SendAndReport("msg 3044 4 " + std::to_string(firstHost)).hostWindow, second);

    // Still there and still answering, with neither a hide nor the search folder removed.
    EXPECT_EQ(SendAndReport("copydata 412 门窗", true).reply, "reply 412 result=1");
    EXPECT_EQ(host->Output().find("main window hidden"), std::string::npos) << host->Output();
    EXPECT_EQ(host->Output().find("velmora exited"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home.DataFolder() / "search/ver.ini"));
}

TEST_F(HostProtocolTest, QuitFromTheCurrentHostEndsVelmoraAndDeletesTheSearchCache) {
    Send("msg 3044 2 hwnd");
    EXPECT_FALSE(Await("main window hidden").empty()) << host->Output();
    EXPECT_EQ(Await("velmora exited", Match::Start), "velmora exited status=0") << host->Output();
    EXPECT_FALSE(std::filesystem::exists(home.DataFolder() / "search"));
    EXPECT_TRUE(std::filesystem::exists(home.DataFolder()));
    // The host outlives Velmora and ends on its own command.
    Send("quit");
    EXPECT_EQ(host->WaitForExit(10s), 0);
}

TEST_F(HostProtocolTest, HideAndShowFollowTheHost) {
    MapWatch watch(s_display->Display(), velmora);
    ASSERT_TRUE(watch.AwaitState(XCB_MAP_STATE_VIEWABLE)) << host->Output();

    Send("msg 3044 3 hwnd");
    EXPECT_FALSE(Await("main window hidden").empty()) << host->Output();
    EXPECT_TRUE(watch.AwaitState(XCB_MAP_STATE_UNMAPPED));

    Send("msg 3044 1 hwnd");
    EXPECT_FALSE(Await("main window shown").empty()) << host->Output();
    EXPECT_TRUE(watch.AwaitState(XCB_MAP_STATE_VIEWABLE));
    EXPECT_EQ(host->Output().find("velmora exited"), std::string::npos);
}

// Hiding, showing and the host opening a gallery (which shows Velmora without keeping it on top)
// in any order keep Velmora's window, so the host can still reach it and end it. Each step is a
// host command and the map state it leaves.
struct WindowStep {
    const char* command;
    std::uint8_t mapState;
};
void PrintTo(const WindowStep& step, std::ostream* out) {
    *out << step.command;
}
constexpr WindowStep kHide{"msg 3044 3 hwnd", XCB_MAP_STATE_UNMAPPED};
constexpr WindowStep kShow{"msg 3044 1 hwnd", XCB_MAP_STATE_VIEWABLE};
constexpr WindowStep kOpenGallery{"copydata 412 门窗", XCB_MAP_STATE_VIEWABLE};

class WindowStaysTest : public HostProtocolTest,
                        public ::testing::WithParamInterface<std::vector<WindowStep>> {};

TEST_P(WindowStaysTest, TheHostKeepsReachingTheSameWindow) {
    MapWatch watch(s_display->Display(), velmora);
    ASSERT_TRUE(watch.AwaitState(XCB_MAP_STATE_VIEWABLE)) << host->Output();
    for (const WindowStep& step : GetParam()) {
        SCOPED_TRACE(step.command);
        SendAndReport(step.command);
        EXPECT_TRUE(watch.AwaitState(step.mapState)) << "window " << velmora << " is gone";
    }
    Send("find");
    EXPECT_EQ(NumberAfter(Await("velmora ", Match::Start), "velmora "), velmora) << host->Output();
    Send("msg 3044 2 hwnd");
    EXPECT_EQ(Await("velmora exited", Match::Start), "velmora exited status=0") << host->Output();
}

INSTANTIATE_TEST_SUITE_P(
    EveryOrder, WindowStaysTest,
    ::testing::Values(std::vector<WindowStep>{kHide, kOpenGallery},
                      std::vector<WindowStep>{kOpenGallery, kHide, kShow},
                      std::vector<WindowStep>{kHide, kShow, kOpenGallery, kHide, kShow},
                      std::vector<WindowStep>{kOpenGallery, kShow, kHide, kOpenGallery}));

// The cases run in order on one Velmora: each starts from the state the one before left.
TEST_F(HostProtocolTest, TextRequestsSetUserAndTokenAndAreAnswered) {
    struct Case {
        const char* command;
        const char* reply; // hostsim's line on Velmora's reply; none for posted messages
        long userId;
        const char* token;
    } cases[] = {
        {"msg 3044 0 0", nullptr, -1, ""},
        {"copydata 416 1024&^&abc", "reply 416 result=0", 1024, "abc"},
        {"copydata 416 &^&abc", "reply 416 result=0", 1, "abc"},
        {"copydata 416 77xyz", "reply 416 result=0", 1, "xyz"},
        {"copydata 415 令牌 t", "reply 415 result=0", 1, "令牌 t"},
        {"msg 3044 5 42", nullptr, 42, "令牌 t"},
        {"copydata 411 我的收藏", "reply 411 result=1", 42, "令牌 t"},
        {"copydata 412 /我的收藏/门", "reply 412 result=1", 42, "令牌 t"},
        {"copydata 413 YL", "reply 413 result=0", 42, "令牌 t"},
        {"copydata 414 门", "reply 414 result=0", 42, "令牌 t"},
        {"msg 3044 6 0", nullptr, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        HostState state = SendAndReport(c.command, c.reply != nullptr);
        EXPECT_EQ(state.hostWindow, firstHost);
        EXPECT_EQ(state.userId, c.userId);
        EXPECT_EQ(state.fingerprint, base::RedactToken(base::Utf8ToUtf16(c.token)));
        if (c.reply)
            EXPECT_EQ(state.reply, c.reply);
    }
}

TEST_F(HostProtocolTest, TheTokenNeverAppearsInAnyOutput) {
    const std::string token = "s3cretTok";
    EXPECT_EQ(SendAndReport("copydata 416 5&^&" + token).fingerprint,
              base::RedactToken(base::Utf8ToUtf16(token)));
    EXPECT_EQ(SendAndReport("copydata 415 " + token).fingerprint,
              base::RedactToken(base::Utf8ToUtf16(token)));
    EXPECT_EQ(SendAndReport("msg 3044 5 6").fingerprint,
              base::RedactToken(base::Utf8ToUtf16(token)));
    Send("msg 3044 2 hwnd");
    EXPECT_EQ(Await("velmora exited", Match::Start), "velmora exited status=0");
    Send("quit");
    EXPECT_EQ(host->WaitForExit(10s), 0);
    while (host->ReadSome(0ms)) {
    }
    EXPECT_EQ(host->Output().find("s3cret"), std::string::npos) << host->Output();
}

} // namespace
