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
    {.name = "hwnd at the top of the 32-bit range",
     .line = u",run flag=\"VelmoraHost026\" hwnd=\"4294967295\"/.",
     .accepted = true,
     .hostWindow = 0xFFFFFFFFu},
    {.name = "hwnd one past the 32-bit range",
     .line = u",run flag=\"VelmoraHost026\" hwnd=\"4294967296\"/.",
     .accepted = true,
     .hostWindow = 0},
    {.name = "hwnd far past the 32-bit range",
     .line = u",run flag=\"VelmoraHost026\" hwnd=\"42949672950\"/.",
     .accepted = true,
     .hostWindow = 0},
    {.name = "hwnd beyond any integer",
     .line = u",run flag=\"VelmoraHost026\" hwnd=\"99999999999999999999999\"/.",
     .accepted = true,
     .hostWindow = 0},
    {.name = "negative hwnd keeps its 32-bit pattern",
     .line = u",run flag=\"VelmoraHost026\" hwnd=\"-2147483648\"/.",
     .accepted = true,
     .hostWindow = 0x80000000u},
    {.name = "hwnd below the 32-bit range",
     .line = u",run flag=\"VelmoraHost026\" hwnd=\"-2147483649\"/.",
     .accepted = true,
     .hostWindow = 0},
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

} // namespace
