#include "base/LeftoverTemporaries.h"

#include "base/TempPath.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace base {
namespace {

using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;

enum class Made { File, Folder, Link };

struct SweepCase {
    const char* name;
    Made made = Made::File;
    bool swept = false;
};

// Only a regular file named '.' + name + '.' + sixteen lower-case hexadecimal digits goes.
const SweepCase kCases[] = {
    {.name = ".Show.xml.0123456789abcdef", .swept = true},
    {.name = ".x.0123456789abcdef", .swept = true},
    {.name = ".Show.xml.0123"},
    {.name = "Show.xml"},
    {.name = ".x.0123456789abcdeg"},
    {.name = ".x.0123456789ABCDEF"},
    {.name = ".x.0123456789abcdef0"},
    {.name = ".x0123456789abcdef"},
    {.name = "..0123456789abcdef"},
    {.name = "x.0123456789abcdef"},
    {.name = ".version.ini.fedcba9876543210", .made = Made::Folder},
    {.name = ".RecentlyUse.xml.0000000000000000", .made = Made::Link},
};

TEST(LeftoverTemporariesTest, SweepsOnlyRegularFilesWithATemporaryName) {
    TempFolder temp;
    const std::filesystem::path folder = temp / "data";
    WriteFile(temp / "outside.xml", "kept");
    for (const SweepCase& c : kCases) {
        const std::filesystem::path path = folder / c.name;
        if (c.made == Made::File)
            WriteFile(path, "left");
        else if (c.made == Made::Folder)
            std::filesystem::create_directories(path);
        else
            std::filesystem::create_symlink(temp / "outside.xml", path);
    }
    size_t expected = 0;
    for (const SweepCase& c : kCases)
        expected += c.swept ? 1 : 0;
    EXPECT_EQ(SweepLeftoverTemporaries(folder), expected);
    for (const SweepCase& c : kCases) {
        const bool there =
            std::filesystem::exists(std::filesystem::symlink_status(folder / c.name));
        EXPECT_EQ(there, !c.swept) << c.name;
        // A folder or a link may bear the name; it is what it is that keeps it.
        EXPECT_EQ(IsLeftoverTemporaryName(c.name), c.swept || c.made != Made::File) << c.name;
    }
    EXPECT_EQ(ReadFile(temp / "outside.xml"), "kept");
}

// The sweep and the writers agree on the name: whatever name a writer takes is a leftover's name.
TEST(LeftoverTemporariesTest, EveryNameAWriterTakesIsSwept) {
    for (const char* target : {"Show.xml", "a", "我的收藏.xml", "x.zip"})
        EXPECT_TRUE(IsLeftoverTemporaryName(TempPathBeside(target).filename().string())) << target;
    const std::string cut = TempFileName(std::string(300, 'n'), 255, "0123456789abcdef");
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_TRUE(IsLeftoverTemporaryName(cut));
}

TEST(LeftoverTemporariesTest, GoesDownOnlyTheLevelsAskedAndNeverThroughALink) {
    TempFolder temp;
    const std::filesystem::path search = temp / "search";
    const char kName[] = ".b.dwg.0123456789abcdef";
    WriteFile(search / "g" / "c" / kName, "cached");
    WriteFile(search / "g" / "c" / "deeper" / kName, "below the levels");
    WriteFile(temp / "elsewhere" / kName, "outside");
    std::filesystem::create_directory_symlink(temp / "elsewhere", search / "g" / "linked");

    EXPECT_EQ(SweepLeftoverTemporaries(search, 1), 0u);
    EXPECT_TRUE(std::filesystem::exists(search / "g" / "c" / kName));
    EXPECT_EQ(SweepLeftoverTemporaries(search, 2), 1u);
    EXPECT_FALSE(std::filesystem::exists(search / "g" / "c" / kName));
    EXPECT_TRUE(std::filesystem::exists(search / "g" / "c" / "deeper" / kName));
    EXPECT_TRUE(std::filesystem::exists(temp / "elsewhere" / kName));
}

TEST(LeftoverTemporariesTest, OfAFileTakesOnlyThatFilesTemporaries) {
    TempFolder temp;
    WriteFile(temp / ".quorvantel.ini.0123456789abcdef", "ours");
    WriteFile(temp / ".other.ini.0123456789abcdef", "another program's");
    EXPECT_EQ(SweepLeftoverTemporariesOf(temp / "quorvantel.ini"), 1u);
    EXPECT_FALSE(std::filesystem::exists(temp / ".quorvantel.ini.0123456789abcdef"));
    EXPECT_TRUE(std::filesystem::exists(temp / ".other.ini.0123456789abcdef"));
}

TEST(LeftoverTemporariesTest, AMissingFolderSweepsNothing) {
    TempFolder temp;
    EXPECT_EQ(SweepLeftoverTemporaries(temp / "none", 2), 0u);
    EXPECT_EQ(SweepLeftoverTemporaries({}), 0u);
    EXPECT_EQ(SweepLeftoverTemporariesOf(temp / "none" / "x.ini"), 0u);
}

} // namespace
} // namespace base
