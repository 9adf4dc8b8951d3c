#include "net/ProgressThrottle.h"

#include <gtest/gtest.h>

namespace net {
namespace {
using namespace std::chrono_literals;

TEST(ProgressThrottleTest, LetsOnePostThroughPerInterval) {
    auto now = std::chrono::steady_clock::time_point{};
    ProgressThrottle throttle(400ms, [&now] { return now; });
    const struct {
        std::chrono::milliseconds advance;
        bool due;
    } steps[] = {
        {0ms, false}, {400ms, false}, // exactly the interval is not more than it
        {1ms, true},  {399ms, false}, {2ms, true}, {1000ms, true}, {0ms, false},
    };
    for (const auto& step : steps) {
        now += step.advance;
        EXPECT_EQ(throttle.Due(), step.due) << now.time_since_epoch().count();
    }
}

} // namespace
} // namespace net
