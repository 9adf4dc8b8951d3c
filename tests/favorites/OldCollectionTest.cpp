#include "favorites/OldCollection.h"

#include "base/IniFile.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace favorites {
namespace {

namespace fs = std::filesystem;
using net::test::TempFolder;
using net::test::WriteFile;

class OldCollectionTest : public testing::Test {
protected:
    fs::path Data() const { return m_temp.Path(); }
    fs::path Old() const { return OldCollectionFolder(Data()); }
    TempFolder m_temp;
};

TEST_F(OldCollectionTest, FolderLiesInTheDataFolder) {
    EXPECT_EQ(Old(), Data() / "我的收藏");
}

// Only real folders name favorites folders: files and links to folders elsewhere are skipped.
TEST_F(OldCollectionTest, FolderNamesAreTheRealSubFolders) {
    WriteFile(Old() / "门窗" / "a.dwg", "a");
    fs::create_directories(Old() / "empty");
    WriteFile(Old() / "loose.dwg", "b");
    fs::create_directories(Data() / "elsewhere");
    fs::create_directory_symlink(Data() / "elsewhere", Old() / "link");
    std::vector<std::u16string> names = OldCollectionFolderNames(Old());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"empty", u"门窗"}));
    EXPECT_TRUE(OldCollectionFolderNames(Data() / "missing").empty());
}

TEST(JoinFolderNamesTest, JoinsWithStarsBetween) {
    struct Case {
        std::vector<std::u16string> names;
        std::u16string joined;
    };
    const Case cases[] = {
        {{}, u""},
        {{u"门窗"}, u"门窗"},
        {{u"a", u"b", u"c"}, u"a*b*c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinFolderNames(c.names), c.joined);
}

// Each drawing goes to the folder that directly holds it, at any depth; only regular files
// ending in "dwg" in any case count.
TEST_F(OldCollectionTest, DrawingsGoToTheFolderThatHoldsThem) {
    WriteFile(Old() / "top.DWG", "1");
    WriteFile(Old() / "A" / "a.dwg", "2");
    WriteFile(Old() / "A" / "B" / "b.Dwg", "3");
    WriteFile(Old() / "A" / "notes.txt", "4");
    WriteFile(Data() / "outside.dwg", "5");
    fs::create_symlink(Data() / "outside.dwg", Old() / "A" / "link.dwg");
    ASSERT_EQ(::mkfifo((Old() / "A" / "pipe.dwg").c_str(), 0600), 0);
    fs::create_directories(Old() / "A" / "dir.dwg");

    std::vector<std::pair<std::u16string, std::string>> got;
    for (const OldDrawing& d : OldCollectionDrawings(Old()))
        got.emplace_back(d.folder, d.file.lexically_relative(Old()).string());
    std::sort(got.begin(), got.end());
    const std::vector<std::pair<std::u16string, std::string>> want = {
        {u"A", "A/a.dwg"}, {u"B", "A/B/b.Dwg"}, {u"我的收藏", "top.DWG"}};
    EXPECT_EQ(got, want);
}

TEST_F(OldCollectionTest, CollectionNeedsARegularFileSomewhere) {
    EXPECT_FALSE(HasOldCollection(Old()));
    fs::create_directories(Old() / "A" / "B");
    EXPECT_FALSE(HasOldCollection(Old())) << "empty folders are no collection";
    ASSERT_EQ(::mkfifo((Old() / "A" / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(HasOldCollection(Old())) << "a named pipe is no file";
    WriteFile(Old() / "A" / "B" / "notes.txt", "x");
    EXPECT_TRUE(HasOldCollection(Old())) << "any file counts, as the check says";
}

TEST_F(OldCollectionTest, LinkedCollectionFolderIsNoCollection) {
    WriteFile(Data() / "elsewhere" / "a.dwg", "x");
    fs::create_directory_symlink(Data() / "elsewhere", Old());
    EXPECT_FALSE(HasOldCollection(Old()));
    EXPECT_TRUE(OldCollectionDrawings(Old()).empty());
}

// "TIP" settles the question only with a value other than "0", read cut to seven characters.
TEST_F(OldCollectionTest, TipValues) {
    struct Case {
        std::optional<std::u16string> tip;
        bool settled;
    };
    const Case cases[] = {
        {std::nullopt, false}, {u"0", false},       {u"1", true},
        {u"00", true},         {u"0000000x", true}, {u"", true},
    };
    for (const Case& c : cases) {
        const fs::path ini = Data() / "NewInfo.ini";
        fs::remove(ini);
        if (c.tip) {
            ASSERT_TRUE(
                base::WriteProfileString(ini, u"OldCollect", u"TIP", std::u16string_view(*c.tip)));
        }
        EXPECT_EQ(IsOldCollectionSettled(Data()), c.settled)
            << std::string(c.tip.value_or(u"?").begin(), c.tip.value_or(u"?").end());
    }
}

TEST_F(OldCollectionTest, SettlingWritesOneAndKeepsOtherSections) {
    const fs::path ini = Data() / "NewInfo.ini";
    ASSERT_TRUE(base::WriteProfileString(ini, u"Other", u"k", std::u16string_view(u"v")));
    ASSERT_TRUE(SettleOldCollection(Data()));
    EXPECT_TRUE(IsOldCollectionSettled(Data()));
    EXPECT_EQ(base::GetProfileString(ini, u"OldCollect", u"TIP", u""), u"1");
    EXPECT_EQ(base::GetProfileString(ini, u"Other", u"k", u""), u"v");
    EXPECT_FALSE(SettleOldCollection(Data() / "missing")) << "its folder is never created";
}

} // namespace
} // namespace favorites
