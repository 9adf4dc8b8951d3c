#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FakeTimerService.h"
#include "platform/Timers.h"
#include "platform/Window.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestFolders.h"

using namespace platform;

namespace {

class FakeTimers : public testing::Test {
protected:
    void SetUp() override {
        SetTimerServiceForTests(&timers);
        base::SetClockForTests(&clock);
    }
    void TearDown() override {
        SetTimerServiceForTests(nullptr);
        base::SetClockForTests(nullptr);
    }
    base::FakeClock clock;
    base::FakeTimerService timers{&clock};
};

// A window that records each timer tick with the time it saw.
class TickWindow : public Window {
public:
    std::vector<std::string> ticks;
    std::function<void(unsigned)> onTick;

protected:
    void OnTimer(unsigned id) override {
        ticks.push_back(std::to_string(id) + "@" + std::to_string(base::CurrentClock().NowMs()));
        if (onTick)
            onTick(id);
    }
};

using Ticks = std::vector<std::string>;

TEST_F(FakeTimers, TimersFireInOrderOfDueTimeAndRepeat) {
    TickWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    window.SetTimer(1002, 350);
    window.SetTimer(1005, 1000);
    window.SetTimer(1003, 350); // same due time as 1002: fires after it, in start order
    timers.Advance(349);
    EXPECT_TRUE(window.ticks.empty());
    timers.Advance(1);
    EXPECT_EQ(window.ticks, (Ticks{"1002@350", "1003@350"}));
    window.ticks.clear();
    timers.Advance(700);
    EXPECT_EQ(window.ticks, (Ticks{"1002@700", "1003@700", "1005@1000", "1002@1050", "1003@1050"}));
}

TEST_F(FakeTimers, RestartingAnIdReplacesTheOldTimer) {
    TickWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    window.SetTimer(7, 100);
    timers.Advance(50);
    window.SetTimer(7, 300); // counts again from now with the new period
    timers.Advance(340);
    EXPECT_EQ(window.ticks, (Ticks{"7@350"}));
    EXPECT_TRUE(window.KillTimer(7));
    EXPECT_FALSE(window.KillTimer(7));
    timers.Advance(1000);
    EXPECT_EQ(window.ticks.size(), 1u);
}

TEST_F(FakeTimers, AHandlerMayKillOrRestartTimersWhileTheyFire) {
    TickWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    window.onTick = [&](unsigned id) {
        if (id == 1) {
            window.KillTimer(1);
            window.KillTimer(2); // due at the same moment: must not fire any more
            window.SetTimer(3, 10);
        }
    };
    window.SetTimer(1, 100);
    window.SetTimer(2, 100);
    timers.Advance(125);
    EXPECT_EQ(window.ticks, (Ticks{"1@100", "3@110", "3@120"}));
}

TEST_F(FakeTimers, DestroyingAWindowStopsItsTimers) {
    auto window = std::make_unique<TickWindow>();
    ASSERT_TRUE(window->Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    window->SetTimer(1, 10);
    const void* owner = window.get();
    window->Destroy();
    EXPECT_FALSE(timers.IsRunning(owner, 1));
    timers.Advance(100); // would call into the destroyed window
    EXPECT_TRUE(window->ticks.empty());
}

TEST(RealTimers, ATimerTicksOnTheEventLoopUntilKilled) {
    TickWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    window.onTick = [&](unsigned id) { window.KillTimer(id); };
    window.SetTimer(9, 1);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !window.ticks.empty(); }));
    EXPECT_FALSE(Timers().IsRunning(&window, 9));
}

TEST(RealTimers, RestartingAnIdFromItsOwnTickKeepsOneTimer) {
    TickWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    window.onTick = [&](unsigned id) {
        if (window.ticks.size() < 3)
            window.SetTimer(id, 1);
        else
            window.KillTimer(id);
    };
    window.SetTimer(4, 1);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return window.ticks.size() == 3; }));
    EXPECT_FALSE(Timers().IsRunning(&window, 4));
}

} // namespace
