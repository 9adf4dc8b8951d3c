#include "HttpProbe.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <regex>

namespace service {
namespace {

using namespace std::chrono_literals;

std::filesystem::path ServiceProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velmora-service";
}

TEST(ExecutableTest, PrintsItsAddressServesAndStopsOnSigterm) {
    std::string pattern = (std::filesystem::temp_directory_path() / "svc-exe-XXXXXX").string();
    std::filesystem::path data = ::mkdtemp(pattern.data());
    testsupport::ChildProcess child(ServiceProgram(), {"--port", "0", "--data", data.string()});
    ASSERT_TRUE(child.Started());
    std::string line;
    ASSERT_TRUE(child.WaitForLine("listening on ", 20s, &line)) << child.Output();
    std::smatch match;
    ASSERT_TRUE(
        std::regex_search(line, match, std::regex(R"(listening on (http://127\.0\.0\.1:(\d+))$)")))
        << line;
    EXPECT_GT(std::stoi(match[2].str()), 0);
    auto reply = testing::Fetch(match[1].str() + "/oss/selpageinfo", "Post");
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("<name>家具</name>"), std::string::npos);
    ::kill(child.Pid(), SIGTERM);
    EXPECT_EQ(child.WaitForExit(10s), 0);
    EXPECT_TRUE(std::filesystem::exists(data / "library")); // a given data folder is kept
    std::filesystem::remove_all(data);
}

TEST(ExecutableTest, RefusesUnknownArgumentsAndTakenPorts) {
    testsupport::ChildProcess bad(ServiceProgram(), {"--colour", "blue"});
    EXPECT_TRUE(bad.WaitForLine("usage:", 10s)) << bad.Output();
    EXPECT_EQ(bad.WaitForExit(10s), 2);

    testsupport::ChildProcess first(ServiceProgram(), {"--port", "0"});
    std::string line;
    ASSERT_TRUE(first.WaitForLine("listening on ", 20s, &line)) << first.Output();
    std::string port = line.substr(line.rfind(':') + 1);
    testsupport::ChildProcess second(ServiceProgram(), {"--port", port});
    EXPECT_TRUE(second.WaitForLine("cannot listen", 20s)) << second.Output();
    EXPECT_EQ(second.WaitForExit(20s), 1);
}

} // namespace
} // namespace service
