#include "net/FileHelpers.h"

#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace net {
namespace {
namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteFile;

TEST(DeleteTreeTest, RemovesReadOnlyFilesAndFolders) {
    TempFolder temp;
    const fs::path root = temp / "gallery";
    WriteFile(root / "a.dwg", "x");
    WriteFile(root / "sub" / "b.dwg", "y");
    fs::permissions(root / "a.dwg", fs::perms::owner_read);
    fs::permissions(root / "sub", fs::perms::owner_read | fs::perms::owner_exec);

    DeleteTree(root);

    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(fs::exists(temp.Path()));
}

TEST(DeleteTreeTest, EmptyOrMissingPathDoesNothing) {
    TempFolder temp;
    DeleteTree({});
    DeleteTree(temp / "missing");
    EXPECT_TRUE(fs::exists(temp.Path()));
}

TEST(MovePathTest, MovesFilesAndFolders) {
    TempFolder temp;
    WriteFile(temp / "old" / "in.dwg", "data");
    ASSERT_TRUE(MovePath(temp / "old", temp / "new"));
    EXPECT_EQ(test::ReadFile(temp / "new" / "in.dwg"), "data");
    EXPECT_FALSE(fs::exists(temp / "old"));
}

TEST(MovePathTest, RefusesEmptyPathsAndMissingSource) {
    TempFolder temp;
    WriteFile(temp / "file", "x");
    EXPECT_FALSE(MovePath(temp / "missing", temp / "dest"));
    EXPECT_FALSE(MovePath({}, temp / "dest"));
    EXPECT_FALSE(MovePath(temp / "file", {}));
    EXPECT_FALSE(fs::exists(temp / "dest"));
    EXPECT_TRUE(fs::exists(temp / "file"));
}

TEST(MakeDirectoriesTest, CreatesEveryMissingLevel) {
    TempFolder temp;
    EXPECT_TRUE(MakeDirectories(temp.Path().string() + "/a/b/c/"));
    EXPECT_TRUE(fs::is_directory(temp / "a" / "b" / "c"));
    EXPECT_TRUE(MakeDirectories(temp / "a" / "b")); // already there
}

TEST(MakeDirectoriesTest, FailsForEmptyPathAndFileInTheWay) {
    TempFolder temp;
    WriteFile(temp / "file", "x");
    EXPECT_FALSE(MakeDirectories({}));
    EXPECT_FALSE(MakeDirectories(temp / "file" / "sub"));
    EXPECT_FALSE(MakeDirectories(temp / "file"));
}

TEST(FileNameOfPathTest, TakesThePartAfterTheLastSlash) {
    const struct {
        std::u16string path;
        std::u16string expected;
    } cases[] = {
        {u"/x/y.dwg", u"y.dwg"},
        {u"C:/x/y.dwg", u"y.dwg"},
        {u"y.dwg", u""},
        {u"/y.dwg", u""},
        {u"a/", u""},
        {u"", u""},
        {u"/home/图库/门.dwg", u"门.dwg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameOfPath(c.path), c.expected) << std::string(c.path.begin(), c.path.end());
}

} // namespace
} // namespace net
