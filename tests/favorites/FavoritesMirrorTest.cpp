#include "favorites/FavoritesMirror.h"
#include "favorites/FavoritesReplies.h"
#include "favorites/MirrorNames.h"

#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "tests/favorites/DiagnosticLines.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace favorites {
namespace {

namespace fs = std::filesystem;
using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;

std::u16string Text(std::string_view utf8) {
    return base::Utf8ToUtf16(utf8);
}

// A data folder with user 7's mirror root, and files beside the mirror that no reply may touch.
class MirrorTest : public testing::Test {
protected:
    MirrorTest() {
        WriteFile(m_temp / "data" / "beside.dwg", "keep");
        WriteFile(m_temp / "outside" / "a.dwg", "keep");
    }
    fs::path Data() const { return m_temp / "data"; }
    fs::path Root() const { return FavoritesRoot(Data(), 7); }
    fs::path Outside() const { return m_temp / "outside"; }
    void ExpectOutsideWhole() const {
        EXPECT_EQ(ReadFile(Data() / "beside.dwg"), "keep");
        EXPECT_EQ(ReadFile(Outside() / "a.dwg"), "keep");
    }
    FolderKey KeyOf(const FolderIndex& index, std::u16string_view id) const {
        return index.FindById(id)->key;
    }

    TempFolder m_temp;
    FolderIndex m_index;
};

TEST(MirrorNamesTest, TheRootIsTheUserNumberAndTheSuffixBelowTheDataFolder) {
    EXPECT_EQ(FavoritesRoot("/d/Halvorsund", 1234), fs::path("/d/Halvorsund/1234_收藏"));
}

TEST_F(MirrorTest, TheFirstLoadDeletesTheMirrorsDrawings) {
    WriteFile(Root() / "a" / "x.dwg", "old");
    WriteFile(Root() / "stray" / "y.dwg", "old");
    const FolderListChange change = ApplyFolderList(Root(), {{u"1", u"a"}, {u"2", u"b"}}, m_index);
    EXPECT_TRUE(change.clearedMirror);
    EXPECT_TRUE(fs::is_directory(Root() / "a"));
    EXPECT_TRUE(fs::is_directory(Root() / "b"));
    EXPECT_FALSE(fs::exists(Root() / "a" / "x.dwg"));
    EXPECT_FALSE(fs::exists(Root() / "stray"));
    EXPECT_EQ(change.folders,
              (std::vector<FolderKey>{{u"1", u"a", Root() / "a"}, {u"2", u"b", Root() / "b"}}));
    EXPECT_EQ(m_index.Root(), Root());
    ExpectOutsideWhole();
}

TEST_F(MirrorTest, ALaterLoadDeletesOnlyTheFoldersTheServiceNoLongerLists) {
    ApplyFolderList(Root(), {{u"1", u"a"}, {u"2", u"b"}}, m_index);
    WriteFile(Root() / "a" / "x.dwg", "kept");
    WriteFile(Root() / "b" / "y.dwg", "goes");
    const FolderListChange change = ApplyFolderList(Root(), {{u"1", u"a"}, {u"3", u"c"}}, m_index);
    EXPECT_FALSE(change.clearedMirror);
    EXPECT_EQ(change.removed, std::vector<fs::path>{Root() / "b"});
    EXPECT_EQ(ReadFile(Root() / "a" / "x.dwg"), "kept");
    EXPECT_FALSE(fs::exists(Root() / "b"));
    EXPECT_TRUE(fs::is_directory(Root() / "c"));
}

TEST_F(MirrorTest, AnEmptyListDeletesEveryFolderOfThePreviousLoad) {
    ApplyFolderList(Root(), {{u"1", u"a"}, {u"2", u"b"}}, m_index);
    const FolderListChange change = ApplyFolderList(Root(), {}, m_index);
    EXPECT_EQ(change.removed.size(), 2u);
    EXPECT_TRUE(fs::is_directory(Root()));
    EXPECT_TRUE(fs::is_empty(Root()));
    EXPECT_TRUE(m_index.Empty());
}

TEST_F(MirrorTest, AnotherUsersVanishedFoldersAreDeleted) {
    ApplyFolderList(Root(), {{u"1", u"a"}, {u"2", u"b"}}, m_index);
    const fs::path other = FavoritesRoot(Data(), 8);
    const FolderListChange change = ApplyFolderList(other, {{u"1", u"c"}}, m_index);
    EXPECT_EQ(change.removed, std::vector<fs::path>{Root() / "b"});
    EXPECT_TRUE(fs::is_directory(Root() / "a")); // id 1 is listed again
    EXPECT_TRUE(fs::is_directory(other / "c"));
    EXPECT_EQ(m_index.Root(), other);
}

TEST_F(MirrorTest, AFolderMadeAgainUnderTheSameNameKeepsItsFolder) {
    ApplyFolderList(Root(), {{u"1", u"a"}}, m_index);
    const FolderListChange change = ApplyFolderList(Root(), {{u"9", u"a"}}, m_index);
    EXPECT_TRUE(change.removed.empty());
    EXPECT_TRUE(fs::is_directory(Root() / "a"));
    EXPECT_EQ(m_index.FindById(u"9")->key.path, Root() / "a");
}

TEST_F(MirrorTest, HostileFolderNamesAreSkippedAndNeverBecomePaths) {
    const std::vector<FolderEntry> hostile = {
        {u"1", u".."},
        {u"2", u"."},
        {u"3", u""},
        {u"4", u"/etc"},
        {u"5", Text("a/../..")},
        {u"6", u"a\\..\\.."},
        {u"7", {u'a', u'\0', u'b'}},
        {u"8", u"ok"},
    };
    const test::DiagnosticLines lines;
    const FolderListChange change = ApplyFolderList(Root(), hostile, m_index);
    EXPECT_EQ(change.refused, 7u);
    ASSERT_EQ(lines.Taken().size(), 7u);
    EXPECT_EQ(lines.Taken()[0], "favorites: folder name refused as a path: \"..\"");
    EXPECT_EQ(lines.Taken()[6], "favorites: folder name refused as a path: \"a?b\"");
    EXPECT_EQ(change.folders, (std::vector<FolderKey>{{u"8", u"ok", Root() / "ok"}}));
    EXPECT_EQ(m_index.Folders().size(), 1u);
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(Root()))
        made.push_back(entry.path());
    EXPECT_EQ(made, std::vector<fs::path>{Root() / "ok"});
    ApplyFolderList(Root(), {}, m_index);
    ExpectOutsideWhole();
    EXPECT_TRUE(fs::is_directory(Data()));
}

TEST_F(MirrorTest, ALinkInsideTheRootIsRemovedItselfNeverFollowed) {
    ApplyFolderList(Root(), {{u"1", u"a"}, {u"2", u"l"}}, m_index);
    m_index.SetBlocks(KeyOf(m_index, u"2"), {{u"5", u"a.dwg", u"", u""}});
    fs::remove(Root() / "l");
    fs::create_directory_symlink(Outside(), Root() / "l");

    // The drawing lies behind the link: nothing is deleted through it.
    const BlockListChange emptied = ApplyBlockList(KeyOf(m_index, u"2"), {}, m_index);
    EXPECT_TRUE(emptied.removed.empty());
    ExpectOutsideWhole();

    const FolderListChange change = ApplyFolderList(Root(), {{u"1", u"a"}}, m_index);
    EXPECT_EQ(change.removed, std::vector<fs::path>{Root() / "l"});
    EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / "l")));
    ExpectOutsideWhole();
}

TEST_F(MirrorTest, ALinkStandingForAListedFolderIsReplacedByARealFolder) {
    fs::create_directories(Root());
    fs::create_directory_symlink(Outside(), Root() / "a");
    ApplyFolderList(Root(), {{u"1", u"a"}}, m_index);
    EXPECT_EQ(fs::symlink_status(Root() / "a").type(), fs::file_type::directory);
    ExpectOutsideWhole();
}

TEST_F(MirrorTest, ARootThatIsALinkIsReplacedNotFollowed) {
    fs::create_directories(Data());
    fs::create_directory_symlink(Outside(), Root());
    ApplyFolderList(Root(), {{u"1", u"a"}}, m_index);
    EXPECT_EQ(fs::symlink_status(Root()).type(), fs::file_type::directory);
    EXPECT_FALSE(fs::exists(Outside() / "a"));
    ExpectOutsideWhole();
}

TEST_F(MirrorTest, OpeningAFolderDeletesTheDrawingsOfVanishedBlocks) {
    ApplyFolderList(Root(), {{u"1", u"a"}}, m_index);
    const FolderKey a = KeyOf(m_index, u"1");
    ApplyBlockList(a, {{u"5", u"x.dwg", u"u5", u""}, {u"6", u"y.dwg", u"u6", u""}}, m_index);
    WriteFile(Root() / "a" / "x.dwg", "x");
    WriteFile(Root() / "a" / "y.dwg", "y");

    const BlockListChange change = ApplyBlockList(a, {{u"6", u"y.dwg", u"u6b", u""}}, m_index);
    EXPECT_EQ(change.removed, std::vector<fs::path>{Root() / "a" / "x.dwg"});
    EXPECT_FALSE(fs::exists(Root() / "a" / "x.dwg"));
    EXPECT_EQ(ReadFile(Root() / "a" / "y.dwg"), "y");
    EXPECT_EQ(m_index.UrlOf(u"a", u"y.dwg"), u"u6b");

    // A "root" without blocks empties the folder.
    EXPECT_EQ(ApplyBlockList(a, {}, m_index).removed.size(), 1u);
    EXPECT_TRUE(fs::is_empty(Root() / "a"));
}

TEST_F(MirrorTest, HostileDrawingNamesAreSkipped) {
    ApplyFolderList(Root(), {{u"1", u"a"}}, m_index);
    const BlockListChange change = ApplyBlockList(KeyOf(m_index, u"1"),
                                                  {{u"1", u"../../beside.dwg", u"", u""},
                                                   {u"2", u"..", u"", u""},
                                                   {u"3", u"", u"", u""},
                                                   {u"4", u"/x.dwg", u"", u""},
                                                   {u"5", u"b.dwg", u"", u""}},
                                                  m_index);
    EXPECT_EQ(change.refused, 4u);
    ASSERT_EQ(change.blocks.size(), 1u);
    EXPECT_EQ(BlockPath(KeyOf(m_index, u"1"), change.blocks[0]), Root() / "a" / "b.dwg");
    ApplyBlockList(KeyOf(m_index, u"1"), {}, m_index);
    ExpectOutsideWhole();
}

TEST_F(MirrorTest, NineteenFoldersGiveEighteenButtons) {
    std::vector<FolderEntry> listed;
    for (int i = 1; i <= 19; ++i)
        listed.push_back({Text(std::to_string(i)), Text("f" + std::to_string(100 + i))});
    const FolderListChange change = ApplyFolderList(Root(), listed, m_index);
    EXPECT_EQ(m_index.Folders().size(), 19u); // the nineteenth stays in the index
    const auto node = MakeFavoritesNode(Root(), change.folders);
    const auto buttons = ButtonFolders(*node);
    ASSERT_EQ(buttons.size(), kFolderButtonCount);
    EXPECT_EQ(buttons.front()->name, u"f101");
    EXPECT_EQ(buttons.back()->name, u"f118");
}

// A hostile reply as it comes off the wire: 10,000 folders, every hundredth named to climb out of
// the mirror or to stand for another place. Only the plain ones become folders, all below the
// root; 18 get buttons, and the next empty list takes them all away again, touching nothing else.
TEST_F(MirrorTest, AHostileReplyOfTenThousandFoldersStaysInsideTheRoot) {
    const char* const hostile[] = {"..", "/tmp", "../outside", "a/../..", "..\\..", "."};
    std::u16string reply = u"<root>";
    size_t refusedNames = 0;
    for (int i = 0; i < 10000; ++i) {
        std::string name = "f" + std::to_string(i);
        if (i % 100 == 0) {
            name = hostile[(i / 100) % std::size(hostile)];
            ++refusedNames;
        }
        reply += Text("<favorites favorites_id=\"" + std::to_string(i + 1) +
                      "\" favorites_name=\"" + name + "\"/>");
    }
    reply += u"</root>";
    const FolderListReply read = ReadFolderList(reply);
    ASSERT_EQ(read.form, ReplyForm::Root);
    ASSERT_EQ(read.folders.size(), 10000u);

    const test::DiagnosticLines lines;
    const FolderListChange change = ApplyFolderList(Root(), read.folders, m_index);
    EXPECT_EQ(change.refused, refusedNames);
    EXPECT_EQ(change.folders.size(), 10000u - refusedNames);
    size_t made = 0;
    for (const auto& entry : fs::directory_iterator(Root())) {
        EXPECT_TRUE(entry.is_directory() && !entry.is_symlink()) << entry.path();
        ++made;
    }
    EXPECT_EQ(made, 10000u - refusedNames);
    EXPECT_EQ(ButtonFolders(*MakeFavoritesNode(Root(), change.folders)).size(), kFolderButtonCount);
    ExpectOutsideWhole();

    ApplyFolderList(Root(), {}, m_index);
    EXPECT_TRUE(fs::is_empty(Root()));
    ExpectOutsideWhole();
}

TEST(FavoritesNodeTest, TheBranchHasTheTreesNamesAndSortsInCollationOrder) {
    const fs::path root = "/d/7_收藏";
    std::vector<FolderKey> folders;
    for (const char* name : {"中", "b", "白", "1", "A"})
        folders.push_back({u"", Text(name), root / name});
    auto node = MakeFavoritesNode(root, folders);
    EXPECT_EQ(node->name, u"我的收藏");
    EXPECT_EQ(node->owner, u"Halvorsund");
    EXPECT_EQ(node->path, root);
    EXPECT_EQ(node->folders[0]->owner, u"我的收藏");
    EXPECT_EQ(node->folders[0]->kind, u"dir");
    EXPECT_EQ(node->folders[0]->parent, node.get());

    SortFolderNodes(*node);
    std::vector<std::u16string> names;
    for (const auto& folder : node->folders)
        names.push_back(folder->name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"1", u"A", u"b", u"白", u"中"}));

    SetBlockNodes(*node->folders[1], {{u"5", u"x.dwg", u"", u""}});
    const catalogue::LibraryNode& block = *node->folders[1]->files.at(0);
    EXPECT_EQ(block.owner, u"A");
    EXPECT_EQ(block.name, u"x.dwg");
    EXPECT_EQ(block.path, root / "A" / "x.dwg");
    EXPECT_TRUE(block.IsFile());
    SetBlockNodes(*node->folders[1], {});
    EXPECT_TRUE(node->folders[1]->files.empty());
}

} // namespace
} // namespace favorites
