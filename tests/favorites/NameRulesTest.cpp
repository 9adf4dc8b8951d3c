#include "favorites/NameRules.h"

#include "base/TextConvert.h"

#include <gtest/gtest.h>

namespace favorites {
namespace {

std::u16string Text(std::string_view utf8) {
    return base::Utf8ToUtf16(utf8);
}

TEST(IsValidNameTest, RefusesEachCharacterAndTheTwoSequences) {
    for (char16_t c : std::u16string_view(u"?、\\/*\"<>|%:；;&.。"))
        EXPECT_FALSE(IsValidName(u"ab" + std::u16string(1, c) + u"c")) << int(c);
    EXPECT_FALSE(IsValidName(std::u16string{u'a', u'\0', u'b'}));
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"门窗", true},    {"a=b+c#d e", true}, // what the rule lets through travels as it is
        {"一…二", true},                        // one ellipsis
        {"一……二", false},                      // two in a row
        {"一—二", true},                        // one dash
        {"一——二", false},                      // two in a row
        {"一—…—二", true},                      // never two of the same in a row
        {"门.dwg", false},                      // a typed extension
        {"..", false},     {"", true}, // the dialogs stop at an empty name before the check
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidName(Text(c.name)), c.valid) << c.name;
}

TEST(TrimSpacesTest, TrimsOnlyTheEnds) {
    EXPECT_EQ(TrimSpaces(u"  a b  "), u"a b");
    EXPECT_EQ(TrimSpaces(u"   "), u"");
    EXPECT_EQ(TrimSpaces(u"a"), u"a");
}

TEST(DefaultFolderNameTest, TheSmallestFreeNumber) {
    EXPECT_EQ(DefaultFolderName({}), Text("收藏夹1"));
    EXPECT_EQ(DefaultFolderName({Text("收藏夹1"), Text("收藏夹3")}), Text("收藏夹2"));
    EXPECT_EQ(DefaultFolderName({Text("收藏夹2"), Text("收藏夹1")}), Text("收藏夹3"));
    EXPECT_EQ(DefaultFolderName({Text("收藏夹"), Text("门窗")}), Text("收藏夹1"));
}

TEST(BlockFileNameTest, CollectedLowerCaseAndRenamedAsTyped) {
    EXPECT_EQ(CollectedFileName(u"Door.DWG"), u"door.dwg");
    EXPECT_EQ(CollectedFileName(u"door.dwg"), u"door.dwg");
    EXPECT_EQ(CollectedFileName(Text("门A")), Text("门a.dwg"));
    EXPECT_EQ(RenamedBlockFileName(u"x.DWG"), u"x.DWG");
    EXPECT_EQ(RenamedBlockFileName(u"x"), u"x.dwg");
    EXPECT_EQ(RenamedBlockFileName(u"dwg"), u"dwg.dwg");
}

} // namespace
} // namespace favorites
