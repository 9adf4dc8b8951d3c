#include "HttpProbe.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>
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

// Starts the program with the arguments and returns its address; empty when it did not start.
std::string StartService(std::unique_ptr<testsupport::ChildProcess>& child,
                         std::vector<std::string> arguments) {
    child = std::make_unique<testsupport::ChildProcess>(ServiceProgram(), std::move(arguments));
    std::string line;
    if (!child->WaitForLine("listening on ", 20s, &line))
        return {};
    return line.substr(std::string("listening on ").size());
}

TEST(ExecutableTest, KnowsTheDemoUserOrTheUsersGivenAndTheirBusyIntake) {
    std::unique_ptr<testsupport::ChildProcess> child;
    std::string base = StartService(child, {"--port", "0"});
    ASSERT_FALSE(base.empty()) << child->Output();
    EXPECT_EQ(
        testing::Fetch(base + "/gallery/get_u_collect?type=client&usertoken=token&kind=dwg", "Post")
            .body,
        "empty");
    ::kill(child->Pid(), SIGTERM);
    EXPECT_EQ(child->WaitForExit(10s), 0);

    base = StartService(child, {"--user", "7:a:b", "--user", "8:c", "--intake-busy", "60000"});
    ASSERT_FALSE(base.empty()) << child->Output();
    for (const char* token : {"a:b", "c"})
        EXPECT_EQ(testing::Fetch(base + "/gallery/lfstatu?usertoken=" + token, "Post").body, "0");
    EXPECT_EQ(testing::Fetch(base + "/gallery/lfstatu?usertoken=token", "Post").body, "error")
        << "the demo user is known only without --user";
    // An archive whose top folder is "7": the service is busy taking it in.
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) /
                         "fuzz/service/corpus/same-names.zip",
                     std::ios::binary);
    const std::string zip(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(testing::Upload(base + "/gallery/lfupload", "7.zip", zip).body, "");
    EXPECT_EQ(testing::Fetch(base + "/gallery/lfstatu?usertoken=a:b", "Post").body, "1");
    ::kill(child->Pid(), SIGTERM);
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

TEST(ExecutableTest, RefusesUnknownArgumentsAndTakenPorts) {
    const std::vector<std::vector<std::string>> refused = {
        {"--colour", "blue"}, {"--user", "1024"},        {"--user", ":t"},
        {"--user", "7:"},     {"--intake-busy", "soon"}, {"--port"},
    };
    for (const auto& arguments : refused) {
        testsupport::ChildProcess bad(ServiceProgram(), arguments);
        EXPECT_TRUE(bad.WaitForLine("usage:", 10s)) << bad.Output();
        EXPECT_EQ(bad.WaitForExit(10s), 2) << arguments[0];
    }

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
