#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/MessageTable.h"
#include "platform/Messages.h"
#include "platform/Timers.h"
#include "platform/Window.h"
#include "platform/WorkerJobs.h"
#include "ui/controls/ServiceWait.h"

namespace {

constexpr std::uint32_t kMsgPing = platform::kMsgUser + 7;

// A window that finishes its workers' jobs and counts the pings it answered.
class WaitingWindow : public platform::Window {
    VELMORA_MESSAGE_TABLE(WaitingWindow, platform::Window);

public:
    std::unique_ptr<platform::WorkerJobs> workers;
    int pings = 0;

    platform::LResult OnWorkerDone(platform::WParam, platform::LParam id) {
        workers->Finish(id);
        return 0;
    }
    platform::LResult OnPing(platform::WParam, platform::LParam) {
        ++pings;
        return 0;
    }
};

const platform::MessageTable<WaitingWindow>& WaitingWindow::Messages() {
    static const auto table = platform::MessageTable<WaitingWindow>()
                                  .On(platform::kMsgWorkerDone, &WaitingWindow::OnWorkerDone)
                                  .On(kMsgPing, &WaitingWindow::OnPing);
    return table;
}

// While the call runs on its worker the window answers what is posted to it, takes no input and
// refuses a second wait; the call's result comes back, and the window takes input again.
TEST(ServiceWait, TheWindowAnswersWhileTheCallRunsAndTheResultComesBack) {
    WaitingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 100, 100}, platform::WindowStyle::Popup));
    window.workers = std::make_unique<platform::WorkerJobs>(window);
    ServiceWait wait(window, *window.workers);
    std::atomic<bool> release = false;
    std::optional<int> second = 0;
    bool enabledDuring = true;
    bool waitingDuring = false;
    // During the wait: a ping, a second wait, a look at the window; then the call may return.
    platform::Timers().Start(&window, 1, 20, [&] {
        platform::Timers().Stop(&window, 1);
        platform::PostMessage(window.Handle(), kMsgPing, 0, 0);
        second = wait.Run<int>([] { return 2; });
        enabledDuring = window.IsEnabled();
        waitingDuring = wait.Waiting();
        release = true;
    });
    const std::optional<int> result = wait.Run<int>([&release] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(window.pings, 1);
    EXPECT_EQ(second, std::nullopt);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(waitingDuring);
    EXPECT_TRUE(window.IsEnabled());
    EXPECT_FALSE(wait.Waiting());
}

} // namespace
