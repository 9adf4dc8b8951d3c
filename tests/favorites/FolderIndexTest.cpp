#include "favorites/FolderIndex.h"

#include <gtest/gtest.h>

namespace favorites {
namespace {

FolderKey Key(std::u16string id, std::u16string name) {
    return {id, name, std::filesystem::path("/m") / std::string(name.begin(), name.end())};
}

TEST(FolderIndexTest, ASecondFolderWithAKnownIdKeepsTheFirstKeyAndEmptiesItsList) {
    FolderIndex index("/m");
    index.Add(Key(u"1", u"a"));
    index.SetBlocks(Key(u"1", u"a"), {{u"5", u"x.dwg", u"u5", u""}});
    index.Add(Key(u"1", u"b"));
    ASSERT_EQ(index.Folders().size(), 1u);
    EXPECT_EQ(index.Folders()[0].key, Key(u"1", u"a"));
    EXPECT_TRUE(index.Folders()[0].blocks.empty());
}

TEST(FolderIndexTest, FindsByIdNameAndPathTheFirstOfSeveral) {
    FolderIndex index("/m");
    index.Add(Key(u"1", u"a"));
    index.Add(Key(u"2", u"a"));
    index.Add(Key(u"3", u"c"));
    EXPECT_EQ(index.FindById(u"3")->key.name, u"c");
    EXPECT_EQ(index.FindByName(u"a")->key.id, u"1");
    EXPECT_EQ(index.FindByPath("/m/c")->key.id, u"3");
    EXPECT_EQ(index.FindById(u"9"), nullptr);
    EXPECT_EQ(index.FindByName(u""), nullptr);
    EXPECT_EQ(index.FindByPath("/m"), nullptr);
}

TEST(FolderIndexTest, BlocksOfAFolderMissingFromTheIndexAddIt) {
    FolderIndex index("/m");
    EXPECT_TRUE(index.Empty());
    index.SetBlocks(Key(u"4", u"d"), {{u"5", u"x.dwg", u"u5", u""}});
    ASSERT_EQ(index.Folders().size(), 1u);
    EXPECT_EQ(index.Folders()[0].key, Key(u"4", u"d"));
    EXPECT_EQ(index.Folders()[0].blocks.size(), 1u);
}

TEST(FolderIndexTest, TheAddressIsTheFirstBlockOfThatNameInTheFolderOfThatName) {
    FolderIndex index("/m");
    index.Add(Key(u"1", u"a"));
    index.Add(Key(u"2", u"b"));
    index.SetBlocks(Key(u"1", u"a"), {{u"5", u"x.dwg", u"u5", u""}, {u"6", u"x.dwg", u"u6", u""}});
    index.SetBlocks(Key(u"2", u"b"), {{u"7", u"y.dwg", u"u7", u""}});
    EXPECT_EQ(index.UrlOf(u"a", u"x.dwg"), u"u5");
    EXPECT_EQ(index.UrlOf(u"b", u"y.dwg"), u"u7");
    EXPECT_EQ(index.UrlOf(u"a", u"y.dwg"), u"");
    EXPECT_EQ(index.UrlOf(u"z", u"x.dwg"), u"");
}

TEST(FolderIndexTest, ARenamedFolderKeepsItsIdPlaceAndBlocksAndIsFoundUnderItsNewName) {
    FolderIndex index("/m");
    index.Add(Key(u"1", u"a"));
    index.Add(Key(u"2", u"b"));
    index.SetBlocks(Key(u"1", u"a"), {{u"5", u"x.dwg", u"u5", u""}});
    EXPECT_TRUE(index.Rename(u"1", u"c", "/m/c"));
    EXPECT_FALSE(index.Rename(u"9", u"d", "/m/d"));
    ASSERT_EQ(index.Folders().size(), 2u);
    EXPECT_EQ(index.Folders()[0].key, Key(u"1", u"c"));
    EXPECT_EQ(index.Folders()[0].blocks.size(), 1u);
    EXPECT_EQ(index.FindById(u"1"), &index.Folders()[0]);
    EXPECT_EQ(index.FindByName(u"c"), &index.Folders()[0]);
    EXPECT_EQ(index.FindByPath("/m/c"), &index.Folders()[0]);
    EXPECT_EQ(index.FindByName(u"a"), nullptr);
    EXPECT_EQ(index.UrlOf(u"c", u"x.dwg"), u"u5");
}

TEST(FolderIndexTest, BlocksAreRemovedFirstOfANameAndAppendedInOrder) {
    FolderIndex index("/m");
    index.Add(Key(u"1", u"a"));
    index.SetBlocks(Key(u"1", u"a"), {{u"5", u"x.dwg", u"u5", u""}, {u"6", u"x.dwg", u"u6", u""}});
    EXPECT_TRUE(index.RemoveBlock(u"1", u"x.dwg"));
    EXPECT_EQ(index.UrlOf(u"a", u"x.dwg"), u"u6");
    EXPECT_FALSE(index.RemoveBlock(u"1", u"y.dwg"));
    EXPECT_FALSE(index.RemoveBlock(u"9", u"x.dwg"));

    EXPECT_TRUE(index.AppendBlocks(u"1", {{u"7", u"y.dwg", u"u7", u""}, {u"8", u"z", u"u8", u""}}));
    EXPECT_FALSE(index.AppendBlocks(u"9", {{u"9", u"w.dwg", u"u9", u""}}));
    std::vector<std::u16string> ids;
    for (const BlockEntry& block : index.FindById(u"1")->blocks)
        ids.push_back(block.id);
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"6", u"7", u"8"}));
    EXPECT_EQ(index.Folders().size(), 1u);
}

} // namespace
} // namespace favorites
