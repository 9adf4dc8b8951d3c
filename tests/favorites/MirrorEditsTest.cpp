#include "favorites/MirrorEdits.h"

#include "favorites/FavoritesMirror.h"
#include "favorites/MirrorNames.h"

#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>
#include <utility>

namespace favorites {
namespace {

namespace fs = std::filesystem;
using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;

std::u16string Text(std::string_view utf8) {
    return base::Utf8ToUtf16(utf8);
}

BlockEntry Block(std::u16string id, std::u16string filename) {
    return {id, filename, u"http://127.0.0.1/" + id, u"info" + id};
}

fs::file_type TypeAt(const fs::path& path) {
    return fs::symlink_status(path).type();
}

// Every entry below folder with what it is: a folder, a link with its target, a file with its
// bytes, or another kind of file (never opened, so a named pipe cannot block the test).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string& what = entries[entry.path().lexically_relative(folder).string()];
        switch (entry.symlink_status().type()) {
        case fs::file_type::symlink:
            what = "link to " + fs::read_symlink(entry.path()).string();
            break;
        case fs::file_type::directory:
            what = "folder";
            break;
        case fs::file_type::regular:
            what = "file " + ReadFile(entry.path());
            break;
        default:
            what = "other";
        }
    }
    return entries;
}

using Listing = std::vector<std::pair<FolderKey, std::vector<BlockEntry>>>;

Listing ListingOf(const FolderIndex& index) {
    Listing listing;
    for (const IndexedFolder& folder : index.Folders())
        listing.emplace_back(folder.key, folder.blocks);
    return listing;
}

// A scratch data folder with user 7's mirror: folder a (id 1, blocks x.dwg and y.dwg, only x.dwg
// downloaded) and folder b (id 2, block z.dwg, downloaded); beside the mirror and outside the
// data folder lie files that no edit may touch.
class Scratch {
public:
    Scratch() {
        WriteFile(Data() / "beside.dwg", "keep");
        WriteFile(Outside() / "a.dwg", "keep");
        ApplyFolderList(Root(), {{u"1", u"a"}, {u"2", u"b"}}, index);
        index.SetBlocks(Key(u"1"), {Block(u"5", u"x.dwg"), Block(u"6", u"y.dwg")});
        index.SetBlocks(Key(u"2"), {Block(u"7", u"z.dwg")});
        WriteFile(Root() / "a" / "x.dwg", "x");
        WriteFile(Root() / "b" / "z.dwg", "z");
    }
    fs::path Data() const { return m_temp / "data"; }
    fs::path Root() const { return FavoritesRoot(Data(), 7); }
    fs::path Outside() const { return m_temp / "outside"; }
    FolderKey Key(std::u16string_view id) const { return index.FindById(id)->key; }
    std::map<std::string, std::string> Disk() const { return Snapshot(m_temp.Path()); }
    void ExpectOutsideWhole() const {
        EXPECT_EQ(ReadFile(Data() / "beside.dwg"), "keep");
        EXPECT_EQ(ReadFile(Outside() / "a.dwg"), "keep");
    }
    // Replaces what stands at path by a link to the folder outside the data folder.
    void LinkFolderOutside(const fs::path& path) const {
        fs::remove_all(path);
        fs::create_directory_symlink(Outside(), path);
    }
    // Replaces what stands at path by a link to the drawing outside the data folder.
    void LinkDrawingOutside(const fs::path& path) const {
        fs::remove_all(path);
        fs::create_symlink(Outside() / "a.dwg", path);
    }

    FolderIndex index;

private:
    TempFolder m_temp;
};

TEST(MirrorEditsTest, ListedFoldersGoIntoTheIndexInReplyOrderSkippingUnsafeNames) {
    Scratch s;
    const auto disk = s.Disk();
    const std::vector<FolderKey> added = AddListedFolders(s.index, {{u"3", u"新建"},
                                                                    {u"4", u".."},
                                                                    {u"1", u"a"},
                                                                    {u"5", Text("x/y")},
                                                                    {u"6", u""},
                                                                    {u"8", u"d"}});
    EXPECT_EQ(added, (std::vector<FolderKey>{{u"3", u"新建", s.Root() / "新建"},
                                             {u"1", u"a", s.Root() / "a"},
                                             {u"8", u"d", s.Root() / "d"}}));
    EXPECT_TRUE(s.index.FindById(u"1")->blocks.empty()); // a listed id's list is replaced
    EXPECT_EQ(s.index.FindById(u"2")->blocks.size(), 1u);
    EXPECT_EQ(s.index.FindById(u"4"), nullptr);
    EXPECT_EQ(s.index.FindById(u"5"), nullptr);
    EXPECT_EQ(s.index.Folders().size(), 4u);
    EXPECT_EQ(s.Disk(), disk); // the window makes the new folder itself
}

// What stands at the renamed folder's old place.
enum class OldPlace { Folder, Link, Missing };

TEST(MirrorEditsTest, ARenamedFolderMovesWithItsDrawingsOrNothingChanges) {
    const struct {
        const char* name;
        OldPlace old = OldPlace::Folder;
        bool emptyFolderAtNew = false; // an empty folder stands at the new name
        std::u16string id = u"1";
        std::u16string newName;
        bool renamed = false;
    } cases[] = {
        {.name = "plain", .newName = u"家具图", .renamed = true},
        {.name = "target taken", .newName = u"b"},
        {.name = "target taken by an empty folder", .emptyFolderAtNew = true, .newName = u"c"},
        {.name = "link at the old place, target taken",
         .old = OldPlace::Link,
         .emptyFolderAtNew = true,
         .newName = u"c"},
        {.name = "link at the old place", .old = OldPlace::Link, .newName = u"c", .renamed = true},
        {.name = "missing folder", .old = OldPlace::Missing, .newName = u"c", .renamed = true},
        {.name = "parent name", .newName = u".."},
        {.name = "separator", .newName = Text("c/d")},
        {.name = "backslash", .newName = u"c\\..\\.."},
        {.name = "empty", .newName = u""},
        {.name = "unknown id", .id = u"9", .newName = u"c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        if (c.old == OldPlace::Link)
            s.LinkFolderOutside(s.Root() / "a");
        if (c.old == OldPlace::Missing)
            fs::remove_all(s.Root() / "a");
        if (c.emptyFolderAtNew)
            fs::create_directory(s.Root() / PathComponent(c.newName));
        const auto disk = s.Disk();
        const Listing listed = ListingOf(s.index);

        const std::optional<FolderKey> key = RenameFolderInMirror(s.index, c.id, c.newName);
        s.ExpectOutsideWhole();
        if (!c.renamed) {
            EXPECT_EQ(key, std::nullopt);
            EXPECT_EQ(s.Disk(), disk);
            EXPECT_EQ(ListingOf(s.index), listed);
            continue;
        }
        const fs::path moved = s.Root() / PathComponent(c.newName);
        ASSERT_EQ(key, (FolderKey{u"1", c.newName, moved}));
        EXPECT_EQ(s.index.Folders()[0].key, *key); // same id, same place, same blocks
        EXPECT_EQ(s.index.Folders()[0].blocks, listed[0].second);
        EXPECT_EQ(BlockPath(*key, s.index.Folders()[0].blocks[0]), moved / "x.dwg");
        EXPECT_EQ(s.index.FindByName(u"a"), nullptr);
        EXPECT_EQ(TypeAt(s.Root() / "a"), fs::file_type::not_found);
        EXPECT_EQ(TypeAt(moved), fs::file_type::directory);
        if (c.old == OldPlace::Folder)
            EXPECT_EQ(ReadFile(moved / "x.dwg"), "x");
        else
            EXPECT_TRUE(fs::is_empty(moved));
        EXPECT_EQ(ReadFile(s.Root() / "b" / "z.dwg"), "z");
    }
}

TEST(MirrorEditsTest, AnUnchangedFolderNameChangesNothing) {
    Scratch s;
    const auto disk = s.Disk();
    EXPECT_EQ(RenameFolderInMirror(s.index, u"1", u"a"), s.Key(u"1"));
    EXPECT_EQ(s.Disk(), disk);
}

TEST(MirrorEditsTest, AFolderIsNeverRenamedThroughALinkedRoot) {
    Scratch s;
    const fs::path linked = FavoritesRoot(s.Data(), 8);
    fs::create_directory_symlink(s.Root(), linked);
    FolderIndex index(linked);
    index.Add({u"1", u"a", linked / "a"});
    EXPECT_EQ(RenameFolderInMirror(index, u"1", u"c"), std::nullopt);
    EXPECT_EQ(TypeAt(s.Root() / "a"), fs::file_type::directory);
    EXPECT_EQ(TypeAt(s.Root() / "c"), fs::file_type::not_found);
}

TEST(MirrorEditsTest, ARenamedBlockWithAnUpperCaseExtensionKeepsItsNameAndDrawing) {
    Scratch s;
    s.index.SetBlocks(s.Key(u"1"),
                      {Block(u"5", u"x.DWG"), Block(u"6", u"y.dwg"), Block(u"9", u"x.DWG")});
    fs::rename(s.Root() / "a" / "x.dwg", s.Root() / "a" / "x.DWG");
    const auto path = RenameBlockInMirror(s.index, u"1", u"x.DWG",
                                          {Block(u"5", u"新名.DWG"), Block(u"8", u"..")});
    EXPECT_EQ(path, s.Root() / "a" / "新名.DWG");
    EXPECT_EQ(ReadFile(s.Root() / "a" / "新名.DWG"), "x");
    EXPECT_EQ(TypeAt(s.Root() / "a" / "x.DWG"), fs::file_type::not_found);
    // The first entry of the old name goes; the reply's entries with safe names are appended.
    EXPECT_EQ(s.index.FindById(u"1")->blocks,
              (std::vector<BlockEntry>{Block(u"6", u"y.dwg"), Block(u"9", u"x.DWG"),
                                       Block(u"5", u"新名.DWG")}));
    s.ExpectOutsideWhole();
}

TEST(MirrorEditsTest, ABlockRenamedBeforeItsDrawingArrivedOnlyChangesTheIndex) {
    Scratch s;
    const auto disk = s.Disk();
    EXPECT_EQ(RenameBlockInMirror(s.index, u"1", u"y.dwg", {Block(u"6", u"w.dwg")}),
              s.Root() / "a" / "w.dwg");
    EXPECT_EQ(s.Disk(), disk);
    EXPECT_EQ(s.index.FindById(u"1")->blocks,
              (std::vector<BlockEntry>{Block(u"5", u"x.dwg"), Block(u"6", u"w.dwg")}));
}

TEST(MirrorEditsTest, ALinkStandingForARenamedBlocksDrawingIsRemovedNotFollowed) {
    Scratch s;
    s.LinkDrawingOutside(s.Root() / "a" / "x.dwg");
    EXPECT_EQ(RenameBlockInMirror(s.index, u"1", u"x.dwg", {Block(u"5", u"w.dwg")}),
              s.Root() / "a" / "w.dwg");
    EXPECT_EQ(TypeAt(s.Root() / "a" / "x.dwg"), fs::file_type::not_found);
    EXPECT_EQ(TypeAt(s.Root() / "a" / "w.dwg"), fs::file_type::not_found);
    s.ExpectOutsideWhole();
}

TEST(MirrorEditsTest, ABlockRenameWithAnUnknownFolderOrAnUnsafeNameChangesNothing) {
    const struct {
        const char* name;
        std::u16string id = u"1";
        std::u16string oldFileName = u"x.dwg";
        std::vector<BlockEntry> reply;
    } cases[] = {
        {.name = "unknown folder", .id = u"9", .reply = {Block(u"5", u"w.dwg")}},
        {.name = "empty reply", .reply = {}},
        {.name = "new name climbs out", .reply = {Block(u"5", u"../../beside.dwg")}},
        {.name = "new name empty", .reply = {Block(u"5", u"")}},
        {.name = "old name climbs out",
         .oldFileName = u"../../beside.dwg",
         .reply = {Block(u"5", u"w.dwg")}},
    };
    Scratch s;
    const auto disk = s.Disk();
    const Listing listed = ListingOf(s.index);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenameBlockInMirror(s.index, c.id, c.oldFileName, c.reply), std::nullopt);
        EXPECT_EQ(s.Disk(), disk);
        EXPECT_EQ(ListingOf(s.index), listed);
    }
}

TEST(MirrorEditsTest, ADeletedBlockLeavesTheListAndItsDrawingOnlyThat) {
    const struct {
        const char* name;
        bool linkForDrawing = false; // a link to the outside drawing stands for x.dwg
        std::u16string id = u"1";
        std::u16string fileName = u"x.dwg";
        std::vector<BlockEntry> listedAfter;
        bool drawingGone = true;
    } cases[] = {
        {.name = "plain", .listedAfter = {Block(u"6", u"y.dwg")}},
        {.name = "link standing for the drawing",
         .linkForDrawing = true,
         .listedAfter = {Block(u"6", u"y.dwg")}},
        {.name = "not downloaded",
         .fileName = u"y.dwg",
         .listedAfter = {Block(u"5", u"x.dwg")},
         .drawingGone = false},
        {.name = "name climbs out",
         .fileName = u"../../beside.dwg",
         .listedAfter = {Block(u"5", u"x.dwg"), Block(u"6", u"y.dwg")},
         .drawingGone = false},
        {.name = "unknown folder",
         .id = u"9",
         .listedAfter = {Block(u"5", u"x.dwg"), Block(u"6", u"y.dwg")},
         .drawingGone = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        if (c.linkForDrawing)
            s.LinkDrawingOutside(s.Root() / "a" / "x.dwg");
        RemoveBlockFromMirror(s.index, c.id, c.fileName);
        s.ExpectOutsideWhole();
        EXPECT_EQ(s.index.FindById(u"1")->blocks, c.listedAfter);
        EXPECT_EQ(TypeAt(s.Root() / "a" / "x.dwg") == fs::file_type::not_found, c.drawingGone);
        EXPECT_EQ(ReadFile(s.Root() / "b" / "z.dwg"), "z");
        EXPECT_EQ(s.index.FindById(u"2")->blocks.size(), 1u);
    }
}

TEST(MirrorEditsTest, ADeletedBlockIsNeverDeletedThroughALinkedFolder) {
    Scratch s;
    s.LinkFolderOutside(s.Root() / "a");
    s.index.AppendBlocks(u"1", {Block(u"8", u"a.dwg")});
    RemoveBlockFromMirror(s.index, u"1", u"a.dwg");
    s.ExpectOutsideWhole();
    EXPECT_EQ(s.index.FindById(u"1")->blocks.size(), 2u);
}

TEST(MirrorEditsTest, AReplacedDrawingIsDeletedOnlyInAFolderOfTheMirror) {
    const struct {
        const char* name;
        fs::path target; // below the scratch's data folder
        std::u16string fileName;
        bool deleted;
    } cases[] = {
        {.name = "plain", .target = "7_收藏/b", .fileName = u"z.dwg", .deleted = true},
        {.name = "trailing separator",
         .target = "7_收藏/b/",
         .fileName = u"z.dwg",
         .deleted = true},
        {.name = "the data folder", .target = "", .fileName = u"beside.dwg", .deleted = false},
        {.name = "the mirror itself", .target = "7_收藏", .fileName = u"b", .deleted = false},
        {.name = "name climbs out",
         .target = "7_收藏/b",
         .fileName = u"../../beside.dwg",
         .deleted = false},
        {.name = "folder climbs out",
         .target = "7_收藏/..",
         .fileName = u"beside.dwg",
         .deleted = false},
        {.name = "linked folder", .target = "7_收藏/l", .fileName = u"a.dwg", .deleted = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        fs::create_directory_symlink(s.Outside(), s.Root() / "l");
        DeleteReplacedDrawing(s.index, s.Data() / c.target, c.fileName);
        s.ExpectOutsideWhole();
        EXPECT_EQ(TypeAt(s.Root() / "b" / "z.dwg") == fs::file_type::not_found, c.deleted);
        EXPECT_EQ(TypeAt(s.Root() / "b"), fs::file_type::directory);
        EXPECT_EQ(ReadFile(s.Root() / "a" / "x.dwg"), "x");
    }
}

TEST(MirrorEditsTest, ALinkStandingForAReplacedDrawingIsRemovedItself) {
    Scratch s;
    s.LinkDrawingOutside(s.Root() / "b" / "z.dwg");
    DeleteReplacedDrawing(s.index, s.Root() / "b", u"z.dwg");
    EXPECT_EQ(TypeAt(s.Root() / "b" / "z.dwg"), fs::file_type::not_found);
    s.ExpectOutsideWhole();
}

TEST(MirrorEditsTest, AnAddedDrawingIsCopiedInOverTheOldOneLeavingNoTemporaryFile) {
    Scratch s;
    const fs::path source = s.Outside() / "a.dwg";
    ::chmod((s.Root() / "b" / "z.dwg").c_str(), 0600);
    EXPECT_TRUE(CopyIntoMirror(source, s.Root() / "b" / "z.dwg"));
    EXPECT_TRUE(CopyIntoMirror(source, s.Root() / "b" / "新.DWG"));
    EXPECT_EQ(Snapshot(s.Root() / "b"), (std::map<std::string, std::string>{
                                            {"z.dwg", "file keep"}, {"新.DWG", "file keep"}}));
    EXPECT_EQ(fs::status(s.Root() / "b" / "z.dwg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    s.ExpectOutsideWhole();
}

TEST(MirrorEditsTest, ADrawingCopiedOntoItselfIsLeftWhole) {
    Scratch s;
    const fs::path drawing = s.Root() / "a" / "x.dwg";
    fs::create_hard_link(drawing, s.Data() / "hard.dwg");
    for (const fs::path& source :
         {drawing, s.Root() / "a" / "." / "x.dwg", s.Data() / "hard.dwg"}) {
        SCOPED_TRACE(source);
        EXPECT_TRUE(CopyIntoMirror(source, drawing));
        EXPECT_EQ(ReadFile(drawing), "x");
        EXPECT_EQ(fs::hard_link_count(drawing), 2u); // skipped, not written again
    }
}

TEST(MirrorEditsTest, ACopyThatCannotBeMadeLeavesTheTargetAsItWas) {
    Scratch s;
    ASSERT_EQ(::mkfifo((s.Data() / "pipe.dwg").c_str(), 0600), 0);
    fs::create_directory_symlink(s.Outside(), s.Root() / "l");
    fs::create_directory(s.Root() / "b" / "folder.dwg");
    const struct {
        const char* name;
        fs::path source;
        fs::path target;
    } cases[] = {
        {.name = "missing source",
         .source = s.Data() / "none.dwg",
         .target = s.Root() / "b" / "z.dwg"},
        {.name = "source is a folder",
         .source = s.Root() / "a",
         .target = s.Root() / "b" / "z.dwg"},
        {.name = "source is a pipe",
         .source = s.Data() / "pipe.dwg",
         .target = s.Root() / "b" / "z.dwg"},
        {.name = "target folder is a link",
         .source = s.Root() / "b" / "z.dwg",
         .target = s.Root() / "l" / "a.dwg"},
        {.name = "target folder missing",
         .source = s.Root() / "b" / "z.dwg",
         .target = s.Root() / "c" / "z.dwg"},
        {.name = "target is a folder",
         .source = s.Root() / "b" / "z.dwg",
         .target = s.Root() / "b" / "folder.dwg"},
        {.name = "target names a folder",
         .source = s.Root() / "b" / "z.dwg",
         .target = s.Root() / "b" / ".."},
    };
    const auto disk = s.Disk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CopyIntoMirror(c.source, c.target));
        EXPECT_EQ(s.Disk(), disk);
    }
}

TEST(MirrorEditsTest, ShareKindsAreTheGalleryFoldersWithOtherForALoneFolder) {
    const struct {
        const char* name;
        std::vector<const char*> folders;
        std::vector<std::u16string> kinds;
    } cases[] = {
        {.name = "several galleries",
         .folders = {"家具", "我的收藏", "建筑", "电气"},
         .kinds = {u"家具", u"建筑", u"电气"}},
        {.name = "one gallery beside the favorites",
         .folders = {"我的收藏", "家具"},
         .kinds = {u"家具"}},
        {.name = "one gallery alone", .folders = {"家具"}, .kinds = {u"家具", u"其他"}},
        {.name = "the favorites alone", .folders = {"我的收藏"}, .kinds = {u"其他"}},
        {.name = "nothing", .folders = {}, .kinds = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = catalogue::MakeNode(u"", u"Halvorsund", "/d", catalogue::kKindDir);
        root->Adopt(
            catalogue::MakeNode(u"Halvorsund", u"最近.dwg", "/d/最近.dwg", catalogue::kKindFile));
        for (const char* name : c.folders)
            root->Adopt(catalogue::MakeNode(u"Halvorsund", Text(name), fs::path("/d") / name,
                                            catalogue::kKindDir));
        EXPECT_EQ(ShareKinds(*root), c.kinds);
    }
}

} // namespace
} // namespace favorites
