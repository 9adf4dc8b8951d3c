#include "tools/hostsim/HostCommand.h"
#include "tools/hostsim/HostSimOptions.h"

#include <gtest/gtest.h>

namespace hostsim {
namespace {

TEST(HostSimOptionsTest, LaunchCommandCarriesTheGivenFields) {
    std::string error;
    auto options = ParseHostSimOptions({"--class", "门窗", "--oper", "YL"}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(BuildLaunchCommand(*options, 1442, &error),
              ",run flag=\"VelmoraHost026\" hwnd=\"1442\" class=\"门窗\" oper=\"YL\"/.");

    options = ParseHostSimOptions({"--search", "门", "--flag", "Other"}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(BuildLaunchCommand(*options, 7, &error),
              ",run flag=\"Other\" search=\"门\" hwnd=\"7\"/.");
}

TEST(HostSimOptionsTest, ValuesTheLaunchCommandCannotCarryAreRefused) {
    for (const char* value : {"a.b", "a,b", "a\"b", "<", ">"}) {
        SCOPED_TRACE(value);
        HostSimOptions options;
        options.category = value;
        std::string error;
        EXPECT_EQ(BuildLaunchCommand(options, 1, &error), "");
        EXPECT_NE(error.find("class"), std::string::npos);
    }
}

TEST(HostSimOptionsTest, OptionsAndTheirErrors) {
    std::string error;
    const auto options = ParseHostSimOptions(
        {"--attach", "0x2a", "--signin-id", "-1", "--signin-token", "t", "--no-signin", "--command",
         "msg 3044 1 hwnd", "--command", "quit", "--velmora", "/x/q"},
        &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->attach, 42u);
    EXPECT_EQ(options->signInId, -1);
    EXPECT_EQ(options->signInToken, "t");
    EXPECT_FALSE(options->answerSignIn);
    EXPECT_EQ(options->commands, (std::vector<std::string>{"msg 3044 1 hwnd", "quit"}));
    EXPECT_EQ(options->velmora, "/x/q");

    const std::vector<std::vector<std::string>> bad = {
        {"--attach", "abc"}, {"--attach"}, {"--bogus", "1"}, {"stray"}};
    for (const auto& arguments : bad) {
        SCOPED_TRACE(arguments[0]);
        error.clear();
        EXPECT_FALSE(ParseHostSimOptions(arguments, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostCommandTest, CommandsAreRead) {
    std::string error;
    auto command = ParseHostCommand("msg 3044 1 hwnd", 1442, &error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->kind, CommandKind::Msg);
    EXPECT_EQ(command->msg, 3044u);
    EXPECT_EQ(command->wparam, 1u);
    EXPECT_EQ(command->lparam, 1442u);

    command = ParseHostCommand("msg 3044 2 <hwnd>", 9, &error);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->lparam, 9u);

    command = ParseHostCommand("copydata 416 1024&^&a b ", 0, &error);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->kind, CommandKind::CopyData);
    EXPECT_EQ(command->word, 416u);
    EXPECT_EQ(command->text, "1024&^&a b ");

    command = ParseHostCommand("copydata 416", 0, &error);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->text, "");

    const std::pair<const char*, CommandKind> plain[] = {{"newwindow", CommandKind::NewWindow},
                                                         {" destroy ", CommandKind::Destroy},
                                                         {"find", CommandKind::Find},
                                                         {"quit", CommandKind::Quit},
                                                         {"", CommandKind::None},
                                                         {"# note", CommandKind::None},
                                                         {"attach 0x10", CommandKind::Attach}};
    for (const auto& [line, kind] : plain) {
        command = ParseHostCommand(line, 0, &error);
        ASSERT_TRUE(command) << line;
        EXPECT_EQ(command->kind, kind) << line;
    }
}

// A flood reads its rate, its length and its text requests, and alternates the host's show
// message with the requests in turn.
TEST(HostCommandTest, FloodAlternatesShowWithTheTextRequests) {
    std::string error;
    const auto flood = ParseHostCommand("flood 100 8 412:家具|414:木 椅|411:", 1442, &error);
    ASSERT_TRUE(flood) << error;
    EXPECT_EQ(flood->kind, CommandKind::Flood);
    EXPECT_EQ(flood->rate, 100u);
    EXPECT_EQ(flood->seconds, 8u);
    const std::vector<std::pair<std::uint32_t, std::string>> requests{
        {412, "家具"}, {414, "木 椅"}, {411, ""}};
    EXPECT_EQ(flood->requests, requests);

    struct Step {
        CommandKind kind;
        std::uint32_t word; // CopyData
        const char* text;
    };
    const Step expected[] = {{CommandKind::Msg, 0, ""}, {CommandKind::CopyData, 412, "家具"},
                             {CommandKind::Msg, 0, ""}, {CommandKind::CopyData, 414, "木 椅"},
                             {CommandKind::Msg, 0, ""}, {CommandKind::CopyData, 411, ""},
                             {CommandKind::Msg, 0, ""}, {CommandKind::CopyData, 412, "家具"}};
    for (std::uint32_t i = 0; i < std::size(expected); ++i) {
        const HostCommand step = FloodStep(*flood, i, 1442);
        ASSERT_EQ(step.kind, expected[i].kind) << "step " << i;
        if (step.kind == CommandKind::Msg) {
            // Show and refresh for the host window: never the end (2) or hide (3).
            EXPECT_EQ(step.msg, 3044u);
            EXPECT_EQ(step.wparam, 1u);
            EXPECT_EQ(step.lparam, 1442u);
        } else {
            EXPECT_EQ(step.word, expected[i].word) << "step " << i;
            EXPECT_EQ(step.text, expected[i].text) << "step " << i;
        }
    }
}

TEST(HostCommandTest, MalformedCommandsAreReported) {
    for (const char* line :
         {"msg 3044 1", "msg 3044 1 2 3", "msg x 1 2", "quit now", "copydata", "copydata abc text",
          "attach", "launch", "flood", "flood 100 8", "flood 0 8 412:a", "flood 100 0 412:a",
          "flood 100 8 412", "flood 100 8 412:a|b", "flood x 8 412:a"}) {
        std::string error;
        EXPECT_FALSE(ParseHostCommand(line, 1, &error)) << line;
        EXPECT_NE(error.find(line), std::string::npos);
    }
}

TEST(HostCommandTest, Numbers) {
    const std::pair<const char*, std::uint32_t> good[] = {
        {"0", 0}, {"3044", 3044}, {"0x2A", 42}, {"-1", 0xFFFFFFFF}, {"4294967295", 0xFFFFFFFF}};
    for (const auto& [text, value] : good) {
        std::uint32_t parsed = 7;
        EXPECT_TRUE(ParseNumber(text, &parsed)) << text;
        EXPECT_EQ(parsed, value) << text;
    }
    for (const char* text : {"", "-", "0x", "12ab", "4294967296", " 1"}) {
        std::uint32_t parsed = 7;
        EXPECT_FALSE(ParseNumber(text, &parsed)) << text;
    }
}

} // namespace
} // namespace hostsim
