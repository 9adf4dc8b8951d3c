#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/VelmoraRun.h"

using namespace std::chrono_literals;
using testsupport::ChildProcess;

namespace {

constexpr char kReady[] = "main window ready";

TEST(StartupTest, SecondInstanceEndsAtOnceAndLeavesTheFirstRunning) {
    VelmoraHome home;
    auto env = home.Environment("offscreen");
    ChildProcess first(VelmoraProgram(), {kGoodLaunch}, env);
    ASSERT_TRUE(first.WaitForLine(kReady, 20s)) << first.Output();

    ChildProcess second(VelmoraProgram(), {kGoodLaunch}, env);
    EXPECT_EQ(second.WaitForExit(10s), 0);
    EXPECT_EQ(second.Output().find(kReady), std::string::npos) << second.Output();
    EXPECT_NE(second.Output().find("another instance runs"), std::string::npos);

    EXPECT_TRUE(first.IsRunning());
    // Once the first has ended, a new instance may start again.
    first.Kill();
    ChildProcess third(VelmoraProgram(), {kGoodLaunch}, env);
    EXPECT_TRUE(third.WaitForLine(kReady, 20s)) << third.Output();
}

TEST(StartupTest, LaunchCommandVariants) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool opens;
        const char* line; // expected in the output when the window opens
    } cases[] = {
        {"empty command line ends silently", {}, false, nullptr},
        {"only spaces opens with defaults", {"   "}, true, "not usable"},
        {"wrong flag opens with defaults",
         {",run flag=\"other\" hwnd=\"1442\"/."},
         true,
         "not usable"},
        {"good command as one argument", {kGoodLaunch}, true, "host window 1442"},
        {"good command split at spaces",
         {",run", "flag=\"VelmoraHost026\"", "hwnd=\"12ab\"/."},
         true,
         "host window 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VelmoraHome home;
        ChildProcess run(VelmoraProgram(), c.arguments, home.Environment("offscreen"));
        if (!c.opens) {
            EXPECT_EQ(run.WaitForExit(10s), 0);
            EXPECT_EQ(run.Output().find(kReady), std::string::npos) << run.Output();
            continue;
        }
        EXPECT_TRUE(run.WaitForLine(c.line, 20s)) << run.Output();
        EXPECT_TRUE(run.WaitForLine(kReady, 20s)) << run.Output();
    }
}

} // namespace
