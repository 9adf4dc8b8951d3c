#include "net/EntryPath.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(EntryPathTest, JoinsPartsRelativeToTheDestination) {
    const struct {
        std::u16string name;
        std::string expected;
    } cases[] = {
        {u"a.dwg", "a.dwg"},
        {u"a\\b\\c.dwg", "a/b/c.dwg"},
        {u"Fav//sub//b.dwg", "Fav/sub/b.dwg"},
        {u"./x/./y", "x/y"},
        {u"sub/", "sub"},
        {u"门/窗.dwg", "\xE9\x97\xA8/\xE7\xAA\x97.dwg"},
        {u"a..b/..c", "a..b/..c"},
        {u"./", ""},
    };
    for (const auto& c : cases) {
        const auto path = EntryPath(c.name);
        ASSERT_TRUE(path.has_value()) << c.expected;
        EXPECT_EQ(path->string(), c.expected);
    }
}

TEST(EntryPathTest, RefusesNamesThatLeaveTheDestination) {
    const std::u16string hostile[] = {
        u"../x",         u"/etc/x", u"a/../../x", u"\\x",
        u"a\\..\\..\\x", u"..",     u"C:/x",      std::u16string(u"a\0b", 3),
    };
    for (const auto& name : hostile)
        EXPECT_FALSE(EntryPath(name).has_value()) << std::string(name.begin(), name.end());
}

} // namespace
} // namespace net
