#include "base/TempPath.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace base {
namespace {

const std::string kDigits = "0123456789abcdef";

std::string Repeat(const std::string& piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(TempFileName, KeepsAsMuchOfTheTargetNameAsTheFolderTakes) {
    struct Case {
        const char* label;
        std::string target;
        size_t limit;
        size_t kept; // bytes of the target's name in the temporary name
    };
    const std::string han = "图"; // three bytes in UTF-8
    for (const Case& c : {
             Case{.label = "short name", .target = "a.xml", .limit = 255, .kept = 5},
             Case{.label = "name that just fits",
             .target = std::string(237, 'n'),
             .limit = 255,
             .kept = 237},
             Case{.label = "long ASCII name",
             .target = std::string(250, 'n'),
             .limit = 255,
             .kept = 237},
             Case{.label = "longest ASCII name",
             .target = std::string(255, 'n'),
             .limit = 255,
             .kept = 237},
             Case{.label = "Chinese name, cut at a character",
             .target = Repeat(han, 84) + ".dwg",
             .limit = 255,
             .kept = 237},
             Case{.label = "cut never splits a character",
             .target = "a" + Repeat(han, 84),
             .limit = 255,
             .kept = 1 + 78 * 3},
             Case{.label = "folder with a smaller limit",
             .target = std::string(140, 'n'),
             .limit = 143,
             .kept = 125},
             Case{
                 .label = "limit below the extra bytes", .target = "a.xml", .limit = 10, .kept = 0},
         }) {
        SCOPED_TRACE(c.label);
        const std::string name = TempFileName(c.target, c.limit, kDigits);
        EXPECT_EQ(name, "." + c.target.substr(0, c.kept) + "." + kDigits);
        if (c.target.size() <= c.limit && c.limit > kTempNameExtra)
            EXPECT_LE(name.size(), c.limit) << "fits wherever the target fits";
    }
    EXPECT_EQ(TempFileName("", 255, kDigits), "");
}

// A download's or a save's temporary name added about 18 bytes to a long target name, so the
// transfer failed before it began.
TEST(TempPathBeside, TemporaryFileBesideALongTargetCanBeCreated) {
    char pattern[] = "/tmp/velmora-temppath-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path target = folder / (Repeat("图", 83) + ".xml");
    ASSERT_LE(target.filename().string().size(), static_cast<size_t>(NAME_MAX));

    const std::filesystem::path first = TempPathBeside(target);
    const std::filesystem::path second = TempPathBeside(target);
    EXPECT_EQ(first.parent_path(), folder);
    EXPECT_NE(first, second) << "each call draws new random digits";
    EXPECT_EQ(first.filename().string().substr(0, 4), "." + std::string("图"));
    const int fd = ::open(first.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    EXPECT_GE(fd, 0) << "the name is accepted by the file system";
    if (fd >= 0)
        ::close(fd);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(TempPathBeside("/some/folder/").empty()) << "no file name, no temporary path";
}

} // namespace
} // namespace base
