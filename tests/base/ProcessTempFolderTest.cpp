#include "base/ProcessTempFolder.h"

#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace base {
namespace {

using net::test::TempFolder;

TEST(ProcessTempFolder, TheParentIsAnAbsoluteTmpdirElseTmp) {
    struct Case {
        const char* tmpdir;
        std::filesystem::path parent;
    };
    for (const Case& c : {
             Case{.tmpdir = nullptr, .parent = "/tmp"},
             Case{.tmpdir = "", .parent = "/tmp"},
             Case{.tmpdir = "relative/tmp", .parent = "/tmp"},
             Case{.tmpdir = "/var/tmp/user", .parent = "/var/tmp/user"},
         })
        EXPECT_EQ(TempParent(c.tmpdir), c.parent) << (c.tmpdir ? c.tmpdir : "(unset)");
}

TEST(ProcessTempFolder, AFolderIsMadeAnewAndOnlyItsOwnerMayEnterIt) {
    TempFolder temp;
    const std::filesystem::path first = MakePrivateFolder(temp.Path());
    const std::filesystem::path second = MakePrivateFolder(temp.Path());
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), temp.Path());
    EXPECT_EQ(first.filename().string().rfind("velmora-", 0), 0u) << first;
    struct stat info {};
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(IsPrivateFolder(first));
    EXPECT_TRUE(MakePrivateFolder(temp / "missing").empty());
}

TEST(ProcessTempFolder, WhatIsNotAPrivateFolderOfTheUserIsNotOne) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "open");
    std::filesystem::permissions(temp / "open", std::filesystem::perms(0755));
    std::filesystem::create_directory(temp / "closed");
    std::filesystem::permissions(temp / "closed", std::filesystem::perms(0700));
    std::filesystem::create_directory_symlink(temp / "closed", temp / "link");
    net::test::WriteFile(temp / "file", "x");
    std::filesystem::permissions(temp / "file", std::filesystem::perms(0600));
    EXPECT_TRUE(IsPrivateFolder(temp / "closed"));
    EXPECT_FALSE(IsPrivateFolder(temp / "open"));
    EXPECT_FALSE(IsPrivateFolder(temp / "link"));
    EXPECT_FALSE(IsPrivateFolder(temp / "file"));
    EXPECT_FALSE(IsPrivateFolder(temp / "missing"));
}

// The process keeps one folder; when it goes or is opened to others, the next use makes a new
// private one instead of writing into it.
TEST(ProcessTempFolder, OneFolderPerProcessReplacedWhenItIsGoneOrOpened) {
    const std::filesystem::path folder = ProcessTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(IsPrivateFolder(folder));
    EXPECT_EQ(folder.parent_path(), TempParent(::getenv("TMPDIR")));
    EXPECT_EQ(ProcessTempFolder(), folder);

    ASSERT_TRUE(std::filesystem::remove(folder));
    const std::filesystem::path remade = ProcessTempFolder();
    ASSERT_FALSE(remade.empty());
    EXPECT_TRUE(IsPrivateFolder(remade));

    std::filesystem::permissions(remade, std::filesystem::perms(0755));
    const std::filesystem::path third = ProcessTempFolder();
    EXPECT_NE(third, remade);
    EXPECT_TRUE(IsPrivateFolder(third));
    std::filesystem::remove(remade);
}

} // namespace
} // namespace base
