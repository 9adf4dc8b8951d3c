#include <gtest/gtest.h>

#include "host/LaunchCommand.h"

namespace {

const std::u16string kToken = u"VelmoraHost026";

struct LaunchCase {
    const char* name;
    std::u16string line;
    bool accepted;
    std::u16string search = {};
    std::uint32_t hostWindow = 0;
    std::u16string category = {};
    std::u16string mode = {};
};

const LaunchCase kLaunchCases[] = {
    {"search wins over class and oper",
     u",run flag=\"VelmoraHost026\" search=\"门\" hwnd=\"1442\" class=\"家具\" oper=\"YL\"/.", true,
     u"门", 1442, u"", u""},
    {"empty search takes class, hwnd and oper",
     u",run flag=\"VelmoraHost026\" search=\"\" hwnd=\"1442\" class=\"家具\" oper=\"YL\"/.", true,
     u"", 1442, u"家具", u"YL"},
    {"favorites path as start category",
     u",run flag=\"VelmoraHost026\" hwnd=\"77\" class=\"/我的收藏/门\" oper=\"PMMC\"/.", true, u"",
     77, u"/我的收藏/门", u"PMMC"},
    {"dots and commas in values turn into brackets",
     u",run flag=\"VelmoraHost026\" hwnd=\"5\" class=\"a.b,c\"/.", true, u"", 5, u"a>b<c", u""},
    {"hwnd not a number", u",run flag=\"VelmoraHost026\" hwnd=\"abc\"/.", true, u"", 0, u"", u""},
    {"hwnd with trailing letters", u",run flag=\"VelmoraHost026\" hwnd=\"12ab\"/.", true, u"", 12,
     u"", u""},
    {"hwnd with leading spaces", u",run flag=\"VelmoraHost026\" hwnd=\"  90\"/.", true, u"", 90,
     u"", u""},
    {.name = "wrong flag",
     .line = u",run flag=\"VelmoraHost025\" hwnd=\"1442\" class=\"家具\"/.",
     .accepted = false},
    {.name = "flag compared with case",
     .line = u",run flag=\"velmorahost026\" hwnd=\"1442\"/.",
     .accepted = false},
    {.name = "no flag", .line = u",run hwnd=\"1442\"/.", .accepted = false},
    {.name = "no run element",
     .line = u",go flag=\"VelmoraHost026\" hwnd=\"1442\"/.",
     .accepted = false},
    {.name = "not well formed",
     .line = u",run flag=\"VelmoraHost026\" hwnd=\"1442\"",
     .accepted = false},
    {.name = "only spaces", .line = u"   ", .accepted = false},
};

TEST(LaunchCommandTest, ReadsTheLaunchFields) {
    for (const LaunchCase& c : kLaunchCases) {
        SCOPED_TRACE(c.name);
        std::optional<host::LaunchCommand> command = host::ParseLaunchCommand(c.line, kToken);
        ASSERT_EQ(command.has_value(), c.accepted);
        if (!command)
            continue;
        EXPECT_EQ(command->searchText, c.search);
        EXPECT_EQ(command->hostWindow, c.hostWindow);
        EXPECT_EQ(command->startCategory, c.category);
        EXPECT_EQ(command->insertMode, c.mode);
    }
}

// The host writes its window's handle as an unsigned 32-bit number; a number beyond what a handle
// can be is no handle at all, where it once became its wrapped low bits.
TEST(LaunchCommandTest, TheHostWindowIsA32BitHandleOrZero) {
    struct Case {
        std::u16string hwnd;
        std::uint32_t hostWindow;
    } cases[] = {
        {.hwnd = u"4294967295", .hostWindow = 0xFFFFFFFFu},
        {.hwnd = u"4294967296", .hostWindow = 0},
        {.hwnd = u"42949672950", .hostWindow = 0},
        {.hwnd = u"99999999999999999999999", .hostWindow = 0},
        {.hwnd = u"-1", .hostWindow = 0xFFFFFFFFu}, // a handle read back as a signed number
        {.hwnd = u"-2147483648", .hostWindow = 0x80000000u},
        {.hwnd = u"-2147483649", .hostWindow = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hwnd.begin(), c.hwnd.end()));
        const std::optional<host::LaunchCommand> command = host::ParseLaunchCommand(
            u",run flag=\"VelmoraHost026\" hwnd=\"" + c.hwnd + u"\"/.", kToken);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->hostWindow, c.hostWindow);
    }
}

} // namespace
