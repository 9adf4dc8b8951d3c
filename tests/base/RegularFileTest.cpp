#include "base/RegularFile.h"

#include "tests/net/TempFolder.h"
#include "tests/support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>

namespace base {
namespace {

using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;
using testsupport::MakeNonRegular;
using testsupport::NonRegularKind;
using testsupport::WithinASecond;

constexpr NonRegularKind kKinds[] = {NonRegularKind::NamedPipe, NonRegularKind::Socket,
                                     NonRegularKind::Folder, NonRegularKind::Device};

// What is not a regular file never opens, named directly or through a link, and the open never
// waits for a writer; the error names what stands there.
TEST(RegularFileTest, OpensNothingButARegularFile) {
    TempFolder temp;
    for (NonRegularKind kind : kKinds) {
        const std::filesystem::path thing = MakeNonRegular(kind, temp / "thing");
        ASSERT_FALSE(thing.empty()) << testsupport::KindName(kind);
        std::filesystem::create_symlink(thing, temp / "link");
        const int expected = kind == NonRegularKind::Folder ? EISDIR : EINVAL;
        for (const std::filesystem::path& path : {thing, temp / "link"}) {
            SCOPED_TRACE(std::string(testsupport::KindName(kind)) + " at " + path.string());
            const std::optional<int> opened = WithinASecond([path] {
                RegularFile file;
                const int error = file.Open(path);
                return file.IsOpen() ? -1 : error;
            });
            ASSERT_TRUE(opened) << "the open hung";
            EXPECT_EQ(*opened, expected);
            EXPECT_FALSE(IsRegularFile(path));
            std::string bytes = "old";
            EXPECT_EQ(ReadRegularFile(path, bytes), expected);
            EXPECT_EQ(bytes, "");
            EXPECT_EQ(OpenRegularFileStream(path), nullptr);
        }
        std::filesystem::remove(temp / "link");
        std::filesystem::remove(temp / "thing");
    }
}

TEST(RegularFileTest, MissingFilesAndDanglingLinksAreMissing) {
    TempFolder temp;
    std::filesystem::create_symlink(temp / "gone", temp / "dangling");
    for (const std::filesystem::path& path : {temp / "none", temp / "dangling", {}}) {
        RegularFile file;
        EXPECT_EQ(file.Open(path), ENOENT) << path;
        EXPECT_FALSE(IsRegularFile(path)) << path;
    }
}

TEST(RegularFileTest, ReadsARegularFileDirectlyAndThroughALink) {
    TempFolder temp;
    WriteFile(temp / "real.ini", "[a]\nb=c\n");
    std::filesystem::create_symlink(temp / "real.ini", temp / "link.ini");
    for (const std::filesystem::path& path : {temp / "real.ini", temp / "link.ini"}) {
        SCOPED_TRACE(path.string());
        RegularFile file;
        ASSERT_EQ(file.Open(path), 0);
        EXPECT_EQ(file.Size(), 8u);
        // A regular file is read the ordinary, blocking way once it is open.
        EXPECT_EQ(::fcntl(file.Fd(), F_GETFL) & O_NONBLOCK, 0);
        char middle[3] = {};
        EXPECT_EQ(file.ReadAt(4, middle, 3), 0);
        EXPECT_EQ(std::string(middle, 3), "b=c");
        EXPECT_EQ(file.ReadAt(6, middle, 3), EIO) << "the file ends first";
        EXPECT_TRUE(IsRegularFile(path));
        std::string bytes;
        EXPECT_EQ(ReadRegularFile(path, bytes), 0);
        EXPECT_EQ(bytes, "[a]\nb=c\n");
        std::FILE* stream = OpenRegularFileStream(path);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(std::fgetc(stream), '[');
        std::fclose(stream);
    }
}

// What stands at a target and is not a regular file is replaced by a file of its own; nothing
// is written through a link, and a folder is left alone.
TEST(RegularFileTest, WritingReplacesWhatIsNotARegularFile) {
    TempFolder temp;
    WriteFile(temp / "outside", "keep");
    for (NonRegularKind kind : kKinds) {
        for (bool linked : {false, true}) {
            SCOPED_TRACE(std::string(testsupport::KindName(kind)) + (linked ? " linked" : ""));
            const std::filesystem::path target = temp / "x.dwg";
            if (kind == NonRegularKind::Device && !linked)
                continue; // a device cannot be made at the target's name
            const std::filesystem::path thing =
                MakeNonRegular(kind, linked ? temp / "thing" : target);
            ASSERT_FALSE(thing.empty());
            if (linked)
                std::filesystem::create_symlink(thing, target);
            const std::optional<int> fd = WithinASecond([&] {
                const int opened = OpenRegularFileForWriting(target);
                return opened >= 0 ? opened : -errno;
            });
            ASSERT_TRUE(fd) << "the open hung";
            if (kind == NonRegularKind::Folder && !linked) {
                EXPECT_EQ(*fd, -EISDIR);
            } else {
                ASSERT_GE(*fd, 0);
                EXPECT_EQ(::write(*fd, "new", 3), 3);
                ::close(*fd);
                EXPECT_TRUE(
                    std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
                EXPECT_EQ(ReadFile(target), "new");
            }
            std::filesystem::remove_all(target);
            std::filesystem::remove_all(temp / "thing");
        }
    }
    std::filesystem::create_symlink(temp / "outside", temp / "linked.dwg");
    const int fd = OpenRegularFileForWriting(temp / "linked.dwg");
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(ReadFile(temp / "outside"), "keep") << "written through a link";
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(temp / "linked.dwg")));
}

TEST(RegularFileTest, WritingTruncatesAnExistingFile) {
    TempFolder temp;
    WriteFile(temp / "x.dwg", "older and longer");
    const int fd = OpenRegularFileForWriting(temp / "x.dwg");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
    EXPECT_EQ(ReadFile(temp / "x.dwg"), "new");
}

} // namespace
} // namespace base
