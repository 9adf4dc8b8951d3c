#include "favorites/OldCollectionAside.h"

#include "favorites/OldCollection.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace favorites {
namespace {

namespace fs = std::filesystem;
using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;

// A data folder holding user 7's old collection and, beside it, the empty folder of a gallery
// on show that is named like the user id.
class AsideTest : public testing::Test {
protected:
    AsideTest() {
        WriteFile(Old() / "A" / "a.dwg", "drawing a");
        WriteFile(Old() / "top.dwg", "drawing top");
        fs::create_directories(Data() / "7");
    }
    fs::path Data() const { return m_temp.Path(); }
    fs::path Old() const { return OldCollectionFolder(Data()); }
    void ExpectWholeAt(const fs::path& folder) const {
        EXPECT_EQ(ReadFile(folder / "A" / "a.dwg"), "drawing a");
        EXPECT_EQ(ReadFile(folder / "top.dwg"), "drawing top");
    }
    void ExpectGalleryFolderUntouched() const {
        EXPECT_TRUE(fs::is_directory(Data() / "7"));
        EXPECT_TRUE(fs::is_empty(Data() / "7"));
    }
    TempFolder m_temp;
};

TEST_F(AsideTest, SetAsideUnderAPrivateNameAndBack) {
    const std::optional<fs::path> aside = SetAsideOldCollection(Data());
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->parent_path(), Data());
    EXPECT_TRUE(IsSetAsideName(aside->filename()));
    EXPECT_FALSE(fs::exists(Old()));
    ExpectWholeAt(*aside);
    ExpectGalleryFolderUntouched();

    ASSERT_TRUE(PutBackOldCollection(*aside, Data()));
    ExpectWholeAt(Old());
    EXPECT_FALSE(fs::exists(*aside));
    ExpectGalleryFolderUntouched();
}

TEST_F(AsideTest, EachSetAsideGetsItsOwnName) {
    const std::optional<fs::path> first = SetAsideOldCollection(Data());
    ASSERT_TRUE(first);
    WriteFile(Old() / "second.dwg", "second");
    const std::optional<fs::path> second = SetAsideOldCollection(Data());
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    ExpectWholeAt(*first);
    EXPECT_EQ(ReadFile(*second / "second.dwg"), "second");
}

TEST_F(AsideTest, NothingToSetAside) {
    fs::remove_all(Old());
    EXPECT_FALSE(SetAsideOldCollection(Data()));
    WriteFile(Data() / "elsewhere" / "x.dwg", "x");
    fs::create_directory_symlink(Data() / "elsewhere", Old());
    EXPECT_FALSE(SetAsideOldCollection(Data())) << "a link is never moved";
    EXPECT_TRUE(fs::is_symlink(Old()));
}

// Whatever the window or a package put at the old name meanwhile is kept: only an empty folder
// gives way to the collection.
TEST_F(AsideTest, PutBackReplacesOnlyAnEmptyFolder) {
    const std::optional<fs::path> aside = SetAsideOldCollection(Data());
    ASSERT_TRUE(aside);
    fs::create_directories(Old());
    ASSERT_TRUE(PutBackOldCollection(*aside, Data()));
    ExpectWholeAt(Old());

    const std::optional<fs::path> again = SetAsideOldCollection(Data());
    ASSERT_TRUE(again);
    WriteFile(Old() / "new.dwg", "new");
    EXPECT_FALSE(PutBackOldCollection(*again, Data()));
    ExpectWholeAt(*again);
    EXPECT_EQ(ReadFile(Old() / "new.dwg"), "new");
}

TEST(SetAsideNameTest, OnlyTheSetAsideFormMatches) {
    const std::string name = "." + OldCollectionFolder({}).filename().string() + ".";
    struct Case {
        std::string file;
        bool matches;
    };
    const Case cases[] = {
        {name + "0123456789abcdef", true},
        {name + "0123456789abcde", false},
        {name + "0123456789abcdeg", false},
        {name + "0123456789abcdef0", false},
        {".other.0123456789abcdef", false},
        {OldCollectionFolder({}).filename().string(), false},
        {"7", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSetAsideName(c.file), c.matches) << c.file;
}

enum class KillPoint { BeforeSetAside, AfterSetAside, AfterPutBack };

// Runs the migration's disk steps in a child killed with SIGKILL at the given point.
void RunKilledAt(const fs::path& data, KillPoint point) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (point == KillPoint::BeforeSetAside)
            ::raise(SIGKILL);
        const std::optional<fs::path> aside = SetAsideOldCollection(data);
        if (point == KillPoint::AfterSetAside || !aside)
            ::raise(SIGKILL);
        PutBackOldCollection(*aside, data);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// After a kill at any point of the set-aside, the next start's recovery leaves the whole
// collection under its old name and the gallery's empty folder as it was.
TEST_F(AsideTest, CollectionWholeAfterEveryKill) {
    for (KillPoint point :
         {KillPoint::BeforeSetAside, KillPoint::AfterSetAside, KillPoint::AfterPutBack}) {
        SCOPED_TRACE(int(point));
        RunKilledAt(Data(), point);
        RecoverSetAsideCollection(Data());
        ExpectWholeAt(Old());
        ExpectGalleryFolderUntouched();
        for (const auto& entry : fs::directory_iterator(Data()))
            EXPECT_FALSE(IsSetAsideName(entry.path().filename())) << entry.path();
    }
}

TEST_F(AsideTest, RecoveryKeepsACollectionThatCannotGoBack) {
    const std::optional<fs::path> aside = SetAsideOldCollection(Data());
    ASSERT_TRUE(aside);
    WriteFile(Old() / "new.dwg", "new");
    RecoverSetAsideCollection(Data());
    ExpectWholeAt(*aside);
    EXPECT_EQ(ReadFile(Old() / "new.dwg"), "new");
}

} // namespace
} // namespace favorites
