#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "net/ProgressSink.h"
#include "platform/Window.h"
#include "tests/support/PumpUntil.h"
#include "ui/main/WindowProgressSink.h"

namespace {

// A window that records the progress messages it receives and on which thread.
class ProgressWindow : public platform::Window {
public:
    ProgressWindow() { Create(nullptr, {0, 0, 10, 10}, platform::WindowStyle::Popup); }
    ~ProgressWindow() override { Destroy(); }

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override {
        if (msg != net::ProgressMessage)
            return platform::Window::WindowProc(msg, wparam, lparam);
        got.emplace_back(wparam, lparam);
        thread = std::this_thread::get_id();
        return 0;
    }

    std::vector<std::pair<platform::WParam, platform::LParam>> got;
    std::thread::id thread;
};

TEST(WindowProgressSinkTest, ReportsFromAWorkerArriveOnTheWindowsThreadInOrder) {
    ProgressWindow window;
    ui::WindowProgressSink sink(window.Handle());
    std::vector<std::pair<platform::WParam, platform::LParam>> sent = {
        {4, 0}, {0, 1000}, {0, 250000}, {100, 50}, {100, 99}, {1, 1}};
    std::thread worker([&] {
        for (const auto& [wparam, lparam] : sent)
            sink.Post(net::ProgressMessage, wparam, lparam);
    });
    worker.join();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return window.got.size() == sent.size(); }));
    EXPECT_EQ(window.got, sent);
    EXPECT_EQ(window.thread, std::this_thread::get_id());
}

TEST(WindowProgressSinkTest, ReportsToAWindowThatIsGoneAreDropped) {
    platform::WindowHandle gone = 0;
    {
        ProgressWindow window;
        gone = window.Handle();
    }
    ui::WindowProgressSink sink(gone);
    std::thread worker([&] { sink.Post(net::ProgressMessage, 1, 1); });
    worker.join();
    ProgressWindow other;
    ui::WindowProgressSink alive(other.Handle());
    alive.Post(net::ProgressMessage, 5, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !other.got.empty(); }));
    EXPECT_EQ(other.got.size(), 1u);
}

} // namespace
