#include "catalogue/RecentlyUsed.h"

#include "base/TextConvert.h"
#include "catalogue/LibraryTree.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace catalogue {
namespace {

using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;

constexpr std::string_view kMark = "\xEF\xBB\xBF";
constexpr std::string_view kEmptyList =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r</root>\r";

std::vector<std::string> Paths(const LibraryNode& root) {
    std::vector<std::string> paths;
    for (const auto& node : root.files)
        paths.push_back(node->path.native());
    return paths;
}

std::unique_ptr<LibraryNode> EmptyRoot(const std::filesystem::path& data) {
    return MakeNode({}, std::u16string(kRootName), data, kKindDir);
}

TEST(RecentlyUsedTest, NewBlocksGoToTheFrontAndListedOnesKeepTheirPlace) {
    struct Case {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {"one", {"/d/A.dwg"}, {"/d/A.dwg"}},
        {"most recent first",
         {"/d/A.dwg", "/d/B.dwg", "/d/C.dwg"},
         {"/d/C.dwg", "/d/B.dwg", "/d/A.dwg"}},
        {"A again stays behind B", {"/d/A.dwg", "/d/B.dwg", "/d/A.dwg"}, {"/d/B.dwg", "/d/A.dwg"}},
        {"same block three times", {"/d/A.dwg", "/d/A.dwg", "/d/A.dwg"}, {"/d/A.dwg"}},
        // Paths compare exactly: case and doubled separators make other entries.
        {"exact comparison",
         {"/d/A.dwg", "/d/a.dwg", "/d//A.dwg"},
         {"/d//A.dwg", "/d/a.dwg", "/d/A.dwg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = EmptyRoot("/d");
        for (const std::string& path : c.added)
            AddRecentlyUsed(*root, u"name", path, u"");
        EXPECT_EQ(Paths(*root), c.list);
        EXPECT_TRUE(root->folders.empty());
    }
}

TEST(RecentlyUsedTest, ABlockWhoseFileWentAwayIsTakenOutByItsExactPath) {
    auto root = EmptyRoot("/d");
    for (const char* path : {"/d/A.dwg", "/d/B.dwg", "/d/C.dwg"})
        AddRecentlyUsed(*root, u"name", path, u"");
    EXPECT_FALSE(RemoveRecentlyUsed(*root, "/d//B.dwg"));
    EXPECT_TRUE(RemoveRecentlyUsed(*root, "/d/B.dwg"));
    EXPECT_EQ(Paths(*root), (std::vector<std::string>{"/d/C.dwg", "/d/A.dwg"}));
    EXPECT_FALSE(RemoveRecentlyUsed(*root, "/d/B.dwg"));
}

TEST(RecentlyUsedTest, AnAddedEntryIsAFileNodeOfTheRootAndAnExistingOneIsNotChanged) {
    auto root = EmptyRoot("/d");
    AddRecentlyUsed(*root, u"门", "/d/门.dwg", u"first");
    AddRecentlyUsed(*root, u"other name", "/d/门.dwg", u"second");
    ASSERT_EQ(root->files.size(), 1u);
    const LibraryNode& node = *root->files[0];
    EXPECT_EQ(node.owner, u"Halvorsund");
    EXPECT_EQ(node.name, u"门");
    EXPECT_EQ(node.kind, u"file");
    EXPECT_EQ(node.description, u"first");
    EXPECT_EQ(node.parent, root.get());
}

TEST(RecentlyUsedTest, FileHoldsTheListByteForByteWithEscapedValues) {
    TempFolder temp;
    ASSERT_TRUE(EnsureRecentlyUsedFile(temp.Path()));
    EXPECT_EQ(ReadFile(temp / "RecentlyUse.xml"), kEmptyList);

    auto root = EmptyRoot(temp.Path());
    AddRecentlyUsed(*root, u"a", "/x/a.dwg", u"");
    AddRecentlyUsed(*root, u"门", "/x/A&B/<门>.dwg", u"say \"hi\" & 'bye'");
    ASSERT_TRUE(SaveRecentlyUsed(temp.Path(), *root));
    EXPECT_EQ(ReadFile(temp / "RecentlyUse.xml"),
              std::string(kMark) +
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r"
                  "<Item path=\"/x/A&amp;B/&lt;门&gt;.dwg\" des=\"say &quot;hi&quot; &amp; "
                  "&apos;bye&apos;\" />\r"
                  "<Item path=\"/x/a.dwg\" des=\"\" />\r"
                  "</root>\r");
}

TEST(RecentlyUsedTest, FileReceivesTheFirst500Of600Entries) {
    TempFolder temp;
    ASSERT_TRUE(EnsureRecentlyUsedFile(temp.Path()));
    auto root = EmptyRoot(temp.Path());
    for (int i = 0; i < 600; ++i)
        AddRecentlyUsed(*root, u"b", "/x/" + std::to_string(i) + ".dwg", u"");
    ASSERT_TRUE(SaveRecentlyUsed(temp.Path(), *root));
    EXPECT_EQ(root->files.size(), 600u);

    const std::string text = ReadFile(temp / "RecentlyUse.xml");
    size_t items = 0;
    for (size_t at = text.find("<Item "); at != std::string::npos; at = text.find("<Item ", at + 1))
        ++items;
    EXPECT_EQ(items, 500u);
    // Most recent first: 599 down to 100.
    EXPECT_NE(text.find("\r<root>\r<Item path=\"/x/599.dwg\""), std::string::npos);
    EXPECT_NE(text.find("<Item path=\"/x/100.dwg\" des=\"\" />\r</root>\r"), std::string::npos);
    EXPECT_EQ(text.find("/x/99.dwg"), std::string::npos);
}

TEST(RecentlyUsedTest, SavedListLoadsBackWithTheLibraryTree) {
    TempFolder temp;
    const auto data = temp / "Halvorsund";
    struct Block {
        std::string path;
        std::u16string description;
        bool loads;
    };
    const Block blocks[] = {
        {(temp / "A&B" / "门.dwg").native(), u"a \"quoted\" and an 'apostrophe'", true},
        {(temp / "upper" / "<PLAN>.DWG").native(), u"capital extension", true},
        {(temp / "drawing.dxf").native(), u"not a drawing block", false},
        {(temp / "deleted.dwg").native(), u"gone since it was inserted", false},
        {(temp / "plain.dwg").native(), u"", true},
    };
    auto root = EmptyRoot(data);
    for (const Block& block : blocks) {
        if (block.path != (temp / "deleted.dwg").native())
            WriteFile(block.path, "x");
        AddRecentlyUsed(*root, u"name", block.path, block.description);
    }
    ASSERT_TRUE(EnsureRecentlyUsedFile(data));
    ASSERT_TRUE(SaveRecentlyUsed(data, *root));

    std::unique_ptr<LibraryNode> loaded;
    LoadLibraryTree(data, loaded);
    // The list in the file is most recent first, and loads in that order.
    std::vector<const Block*> expected;
    for (auto it = std::rbegin(blocks); it != std::rend(blocks); ++it)
        if (it->loads)
            expected.push_back(&*it);
    ASSERT_EQ(loaded->files.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]->path);
        EXPECT_EQ(loaded->files[i]->path.native(), expected[i]->path);
        EXPECT_EQ(loaded->files[i]->description, expected[i]->description);
        EXPECT_EQ(loaded->files[i]->name,
                  base::Utf8ToUtf16(std::filesystem::path(expected[i]->path).stem().native()));
    }
}

TEST(RecentlyUsedTest, SaveWritesOnlyWhereTheFileExists) {
    TempFolder temp;
    const auto data = temp / "Halvorsund";
    auto root = EmptyRoot(data);
    AddRecentlyUsed(*root, u"a", "/x/a.dwg", u"");

    EXPECT_FALSE(SaveRecentlyUsed(data, *root));
    EXPECT_FALSE(std::filesystem::exists(data / "RecentlyUse.xml"));

    ASSERT_TRUE(EnsureRecentlyUsedFile(data));
    EXPECT_TRUE(SaveRecentlyUsed(data, *root));
    const std::string saved = ReadFile(data / "RecentlyUse.xml");
    EXPECT_NE(saved.find("/x/a.dwg"), std::string::npos);

    // A file that is there already, even one written by hand, is left as it is.
    EXPECT_TRUE(EnsureRecentlyUsedFile(data));
    EXPECT_EQ(ReadFile(data / "RecentlyUse.xml"), saved);
    WriteFile(temp / "other" / "RecentlyUse.xml", "<root/>");
    EXPECT_TRUE(EnsureRecentlyUsedFile(temp / "other"));
    EXPECT_EQ(ReadFile(temp / "other" / "RecentlyUse.xml"), "<root/>");

    // A folder in the file's place is neither written into nor taken for the file.
    std::filesystem::create_directories(temp / "odd" / "RecentlyUse.xml");
    EXPECT_FALSE(EnsureRecentlyUsedFile(temp / "odd"));
    EXPECT_FALSE(SaveRecentlyUsed(temp / "odd", *root));
}

// Limits the size of files this process writes, so that a write fails as on a full disk (also
// for root, whom folder permissions do not stop); the limit is lifted again when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(RecentlyUsedTest, FailedWriteLeavesTheOldFile) {
    TempFolder temp;
    ASSERT_TRUE(EnsureRecentlyUsedFile(temp.Path()));
    auto root = EmptyRoot(temp.Path());
    AddRecentlyUsed(*root, u"a", "/x/a.dwg", u"");
    ASSERT_TRUE(SaveRecentlyUsed(temp.Path(), *root));
    const std::string old = ReadFile(temp / "RecentlyUse.xml");

    AddRecentlyUsed(*root, u"b", "/x/" + std::string(200, 'b') + ".dwg", u"");
    {
        FileSizeLimit limit(old.size() + 20);
        EXPECT_FALSE(SaveRecentlyUsed(temp.Path(), *root));
    }
    EXPECT_EQ(ReadFile(temp / "RecentlyUse.xml"), old);
    // No half-written file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

} // namespace
} // namespace catalogue
