#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "base/ReplacingFile.h"
#include "tests/support/TestFolders.h"

namespace base {
namespace {

namespace fs = std::filesystem;

class ReplacingFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::FreshFolder("replacing");
        target = folder / "Show.xml";
    }
    void Put(const std::string& bytes, mode_t mode) {
        std::ofstream(target, std::ios::binary) << bytes;
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    }
    std::string Read() const {
        std::ifstream in(target, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    mode_t Mode() const {
        struct stat info {};
        EXPECT_EQ(::stat(target.c_str(), &info), 0);
        return info.st_mode & 07777;
    }
    fs::path folder;
    fs::path target;
};

TEST_F(ReplacingFileTest, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    Put("old", 0644);
    ReplacingFile file;
    ASSERT_EQ(file.Create(target), 0);
    ASSERT_EQ(file.Write("new "), 0);
    ASSERT_EQ(file.Write("bytes"), 0);
    EXPECT_EQ(Read(), "old"); // a reader sees the old file until the commit
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(Read(), "new bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"Show.xml"});
}

// The start-up sweep of leftover temporary files finds them by this name and nothing else.
TEST_F(ReplacingFileTest, TheTemporaryFileIsHiddenBesideTheTargetUnderItsName) {
    ReplacingFile file;
    ASSERT_EQ(file.Create(target), 0);
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(\.Show\.xml\.[0-9a-f]{16})"))) << names[0];
}

TEST_F(ReplacingFileTest, TheTargetKeepsItsModeBits) {
    struct Case {
        bool existed;
        mode_t before;
        mode_t after;
    } cases[] = {
        {.existed = true, .before = 0640, .after = 0640},
        {.existed = true, .before = 0600, .after = 0600},
        {.existed = true, .before = 0755, .after = 0755},
        {.existed = false, .before = 0, .after = 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.before);
        fs::remove(target);
        if (c.existed)
            Put("old", c.before);
        ReplacingFile file;
        ASSERT_EQ(file.Create(target), 0);
        ASSERT_EQ(file.Write("new"), 0);
        ASSERT_EQ(file.Commit(), 0);
        EXPECT_EQ(Mode(), c.after);
    }
}

// A link to a device in the target's place gives the new file the mode of a new file, not the
// device's 0666: the rename replaces the link, and the data file must not be world-writable.
TEST_F(ReplacingFileTest, ALinkToADeviceLendsTheNewFileNoModeBits) {
    fs::create_symlink("/dev/null", target);
    ReplacingFile file;
    ASSERT_EQ(file.Create(target), 0);
    ASSERT_EQ(file.Write("new"), 0);
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Read(), "new");
    EXPECT_EQ(Mode(), 0644);
}

TEST_F(ReplacingFileTest, AFailedCommitLeavesTheOldFileAndNoTemporaryFile) {
    Put("old", 0640);
    ReplacingFile file;
    ASSERT_EQ(file.Create(target), 0);
    ASSERT_EQ(file.Write("new"), 0);
    // Another process (a sweep of leftovers) took the temporary file away: the rename fails.
    for (const std::string& name : Names())
        if (name != "Show.xml")
            fs::remove(folder / name);
    EXPECT_EQ(file.Commit(), ENOENT);
    EXPECT_EQ(Read(), "old");
    EXPECT_EQ(Mode(), 0640);
    EXPECT_EQ(Names(), std::vector<std::string>{"Show.xml"});
}

TEST_F(ReplacingFileTest, ACommitOverAFolderFailsAndRemovesTheTemporaryFile) {
    fs::create_directories(target / "inside");
    ReplacingFile file;
    ASSERT_EQ(file.Create(target), 0);
    ASSERT_EQ(file.Write("new"), 0);
    EXPECT_EQ(file.Commit(), EISDIR);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(Names(), std::vector<std::string>{"Show.xml"});
}

TEST_F(ReplacingFileTest, AnUncommittedFileIsDroppedWithTheObject) {
    Put("old", 0644);
    {
        ReplacingFile file;
        ASSERT_EQ(file.Create(target), 0);
        ASSERT_EQ(file.Write("half"), 0);
    }
    EXPECT_EQ(Read(), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"Show.xml"});
}

TEST_F(ReplacingFileTest, StepsWithoutACreatedFileFail) {
    ReplacingFile file;
    EXPECT_EQ(file.Write("x"), EBADF);
    EXPECT_EQ(file.Commit(), EBADF);
    EXPECT_NE(file.Create(folder / "missing" / "Show.xml"), 0);
    EXPECT_EQ(file.Commit(), EBADF);
    EXPECT_TRUE(Names().empty());
}

} // namespace
} // namespace base
