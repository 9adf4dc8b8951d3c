#include "net/Archive.h"

#include "tests/net/RecordingSink.h"
#include "tests/net/TempFolder.h"
#include "tests/net/ZipFixture.h"

#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace net {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;
using test::WriteZip;
using test::ZipEntrySpec;

std::vector<std::string> EntryNames(const fs::path& archive) {
    std::vector<std::string> names;
    for (const auto& entry : test::ReadZip(archive))
        names.push_back(entry.name);
    return names;
}

TEST(ZipPathTest, FolderEntriesCarryTheFolderNameAndDoubleSlashes) {
    TempFolder temp;
    WriteFile(temp / "Fav" / "a.dwg", "A");
    WriteFile(temp / "Fav" / "sub" / "b.dwg", "B");
    ZipPath(temp / "Fav", temp / "fav.zip");

    const auto entries = test::ReadZip(temp / "fav.zip");
    ASSERT_EQ(EntryNames(temp / "fav.zip"),
              (std::vector<std::string>{"Fav//a.dwg", "Fav//sub/", "Fav//sub//b.dwg"}));
    EXPECT_EQ(entries[0].data, "A");
    EXPECT_EQ(entries[1].data, "");
    EXPECT_EQ(entries[2].data, "B");
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.flag & 0x800, 0u) << "names are not flagged UTF-8";
        // An all-zero date: 1980, month 1, day 0, midnight; not the file's own time.
        EXPECT_EQ(entry.dosDate, 0x00200000u);
    }
}

TEST(ZipPathTest, NamesAreWrittenInTheAnsiCodePage) {
    TempFolder temp;
    WriteFile(temp / "收藏" / "门.dwg", "D");
    ZipPath(temp / "收藏", temp / "fav.zip");
    EXPECT_EQ(EntryNames(temp / "fav.zip"),
              (std::vector<std::string>{"\xCA\xD5\xB2\xD8//\xC3\xC5.dwg"}));
}

TEST(ZipPathTest, SingleFileEmptyFolderAndReplacedArchive) {
    TempFolder temp;
    WriteFile(temp / "one.dwg", "1");
    fs::create_directories(temp / "empty");
    WriteFile(temp / "out.zip", "old content that is not an archive");

    ZipPath(temp / "one.dwg", temp / "out.zip");
    EXPECT_EQ(EntryNames(temp / "out.zip"), (std::vector<std::string>{"one.dwg"}));

    ZipPath(temp / "empty", temp / "out.zip");
    EXPECT_TRUE(fs::exists(temp / "out.zip"));
    EXPECT_TRUE(EntryNames(temp / "out.zip").empty());
}

TEST(UnzipToFolderTest, RoundTripOfZipPathIncludingChineseNames) {
    TempFolder temp;
    WriteFile(temp / "收藏" / "门.dwg", "door");
    WriteFile(temp / "收藏" / "sub" / "b.dwg", std::string(100000, 'b'));
    ZipPath(temp / "收藏", temp / "fav.zip");

    EXPECT_EQ(UnzipToFolder(temp / "fav.zip", temp / "out", nullptr), UnzipResult::Complete);
    EXPECT_EQ(ReadFile(temp / "out" / "收藏" / "门.dwg"), "door");
    EXPECT_EQ(ReadFile(temp / "out" / "收藏" / "sub" / "b.dwg"), std::string(100000, 'b'));
}

TEST(UnzipToFolderTest, NamesWithTheUtf8FlagAreUtf8AndOthersAnsi) {
    TempFolder temp;
    WriteZip(temp / "p.zip", {{"\xE9\x97\xA8.dwg", "u", true}, {"\xB4\xB0.dwg", "a", false}});
    EXPECT_EQ(UnzipToFolder(temp / "p.zip", temp / "out", nullptr), UnzipResult::Complete);
    EXPECT_EQ(ReadFile(temp / "out" / "门.dwg"), "u");
    EXPECT_EQ(ReadFile(temp / "out" / "窗.dwg"), "a");
}

TEST(UnzipToFolderTest, MissingDirectoriesAreCreatedAndTimesSet) {
    TempFolder temp;
    WriteZip(temp / "pkg.zip", {{"a\\b\\c.dwg", "c"}});
    // Only "pkg.zip" exists: the second attempt appends the suffix.
    EXPECT_EQ(UnzipToFolder(temp / "pkg", temp / "dest" / "new", nullptr), UnzipResult::Complete);
    const fs::path file = temp / "dest" / "new" / "a" / "b" / "c.dwg";
    ASSERT_EQ(ReadFile(file), "c");

    std::tm local{};
    local.tm_year = 121, local.tm_mon = 2, local.tm_mday = 4;
    local.tm_hour = 5, local.tm_min = 6, local.tm_sec = 8, local.tm_isdst = -1;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, std::mktime(&local));
}

TEST(UnzipToFolderTest, ProgressBetweenEntriesButNotAfterTheLast) {
    TempFolder temp;
    WriteZip(temp / "p.zip", {{"1", "1"}, {"2", "2"}, {"d/", ""}, {"d/3", "3"}});
    test::RecordingSink sink;
    EXPECT_EQ(UnzipToFolder(temp / "p.zip", temp / "out", &sink), UnzipResult::Complete);
    EXPECT_EQ(sink.Values(), (std::vector<intptr_t>{0, 25, 50}));
    EXPECT_EQ(sink.Posts().front().wparam, 100u);
    EXPECT_EQ(sink.Posts().front().message, ProgressMessage);
}

TEST(UnzipToFolderTest, HostileEntriesAreRefusedAndNothingLandsOutside) {
    TempFolder temp;
    const fs::path outside = temp / "outside";
    const std::string absolute = outside.string() + "/abs";
    WriteZip(
        temp / "evil.zip",
        {{"../x", "1"}, {absolute, "2"}, {"a/../../x2", "3"}, {"..\\x3", "4"}, {"good.dwg", "ok"}});
    fs::create_directories(outside);
    EXPECT_EQ(UnzipToFolder(temp / "evil.zip", temp / "dest", nullptr), UnzipResult::Incomplete);
    EXPECT_EQ(ReadFile(temp / "dest" / "good.dwg"), "ok");
    EXPECT_FALSE(fs::exists(temp / "x"));
    EXPECT_FALSE(fs::exists(temp / "x2"));
    EXPECT_FALSE(fs::exists(temp / "x3"));
    EXPECT_TRUE(fs::is_empty(outside));
    for (const auto& item : fs::recursive_directory_iterator(temp / "dest"))
        EXPECT_EQ(item.path().filename(), "good.dwg");
}

TEST(UnzipToFolderTest, MissingArchiveFailsAndCreatesNothing) {
    TempFolder temp;
    EXPECT_EQ(UnzipToFolder(temp / "none", temp / "dest", nullptr), UnzipResult::Failed);
    EXPECT_FALSE(fs::exists(temp / "dest"));
    WriteFile(temp / "file", "x");
    WriteZip(temp / "p.zip", {{"a", "a"}});
    EXPECT_EQ(UnzipToFolder(temp / "p.zip", temp / "file" / "dest", nullptr), UnzipResult::Failed);
}

TEST(UnzipToFolderTest, ArchiveCutShortIsReportedIncomplete) {
    TempFolder temp;
    std::string noise;
    for (int i = 0; i < 60000; ++i)
        noise += static_cast<char>((i * 7919) % 251);
    WriteZip(temp / "p.zip", {{"first.dwg", "first"}, {"second.dwg", noise}, {"third.dwg", "3"}});
    // Corrupt the compressed data of the second entry; the directory at the end stays intact.
    std::string bytes = ReadFile(temp / "p.zip");
    const size_t at = bytes.find("second.dwg") + 200;
    for (size_t i = at; i < at + 64; ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    WriteFile(temp / "p.zip", bytes);

    EXPECT_EQ(UnzipToFolder(temp / "p.zip", temp / "out", nullptr), UnzipResult::Incomplete);
    EXPECT_EQ(ReadFile(temp / "out" / "first.dwg"), "first");
    EXPECT_FALSE(fs::exists(temp / "out" / "third.dwg")) << "extraction stops at a broken entry";
}

TEST(UnzipToFolderTest, ManyLargeAndSmallEntriesArriveWholeAndInOrder) {
    // More data than the extraction keeps in flight between inflating and writing.
    TempFolder temp;
    std::vector<ZipEntrySpec> entries;
    for (int i = 0; i < 300; ++i) {
        std::string data(i % 100 == 0 ? 1024 * 1024 + i : i, '\0');
        for (size_t b = 0; b < data.size(); ++b)
            data[b] = static_cast<char>((b * 131 + static_cast<size_t>(i)) >> 3);
        entries.push_back({"d" + std::to_string(i % 7) + "/f" + std::to_string(i), data});
    }
    entries.push_back({"d0/f0", "the later entry of a name wins"});
    WriteZip(temp / "p.zip", entries);
    ASSERT_EQ(UnzipToFolder(temp / "p.zip", temp / "out", nullptr), UnzipResult::Complete);
    for (size_t i = 1; i < entries.size(); ++i)
        ASSERT_EQ(ReadFile(temp / "out" / entries[i].name), entries[i].data) << entries[i].name;
}

TEST(UnzipToFolderTest, AFileThatCannotBeWrittenEndsTheExtraction) {
    TempFolder temp;
    WriteZip(temp / "p.zip", {{"a.dwg", "a"}, {"b.dwg", std::string(200000, 'b')}, {"c.dwg", "c"}});
    fs::create_directories(temp / "out" / "b.dwg"); // a folder in the way of the file
    EXPECT_EQ(UnzipToFolder(temp / "p.zip", temp / "out", nullptr), UnzipResult::Incomplete);
    EXPECT_EQ(ReadFile(temp / "out" / "a.dwg"), "a");
    EXPECT_FALSE(fs::exists(temp / "out" / "c.dwg")) << "extraction stops at the failed entry";
}

// Archives with many entries inflate on two threads; the folder must still end exactly as one
// thread leaves it: everything before a broken or unwritable entry, nothing after it, whichever
// thread took the entry, and progress in entry order.
std::vector<ZipEntrySpec> ManyEntries(int count) {
    std::vector<ZipEntrySpec> entries;
    for (int i = 0; i < count; ++i) {
        std::string data(20000 + i, '\0');
        for (size_t b = 0; b < data.size(); ++b)
            data[b] = static_cast<char>((b * 7919 + static_cast<size_t>(i) * 31) % 251);
        entries.push_back({"e" + std::to_string(i) + ".dwg", data});
    }
    return entries;
}

TEST(UnzipToFolderTest, ABrokenOrUnwritableEntryAmongManyEndsTheExtractionThere) {
    struct Case {
        const char* what;
        int broken;     // corrupt this entry's data
        int unwritable; // put a folder where this entry's file goes
    } cases[] = {
        {"broken on the first thread", 10, -1},
        {"broken on the second thread", 11, -1},
        {"broken last", 39, -1},
        {"unwritable on the first thread", -1, 20},
        {"unwritable on the second thread", -1, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::vector<ZipEntrySpec> entries = ManyEntries(40);
        WriteZip(temp / "p.zip", entries);
        const int stop = c.broken >= 0 ? c.broken : c.unwritable;
        if (c.broken >= 0) {
            std::string bytes = ReadFile(temp / "p.zip");
            const size_t at = bytes.find(entries[c.broken].name) + 200;
            for (size_t i = at; i < at + 64; ++i)
                bytes[i] = static_cast<char>(~bytes[i]);
            WriteFile(temp / "p.zip", bytes);
        } else {
            fs::create_directories(temp / "out" / entries[c.unwritable].name);
        }
        EXPECT_EQ(UnzipToFolder(temp / "p.zip", temp / "out", nullptr), UnzipResult::Incomplete);
        for (int i = 0; i < stop; ++i)
            EXPECT_EQ(ReadFile(temp / "out" / entries[i].name), entries[i].data) << i;
        for (int i = stop + 1; i < 40; ++i)
            EXPECT_FALSE(fs::exists(temp / "out" / entries[i].name)) << i;
    }
}

TEST(UnzipToFolderTest, ManyEntriesReportProgressInOrderAndRefuseOnlyTheHostileOnes) {
    TempFolder temp;
    std::vector<ZipEntrySpec> entries = ManyEntries(30);
    entries[7].name = "../outside.dwg";
    entries[12].name = "/abs.dwg";
    WriteZip(temp / "p.zip", entries);
    test::RecordingSink sink;
    EXPECT_EQ(UnzipToFolder(temp / "p.zip", temp / "out", &sink), UnzipResult::Incomplete);
    std::vector<intptr_t> expected;
    for (int i = 0; i + 1 < 30; ++i)
        expected.push_back(i * 100 / 30);
    EXPECT_EQ(sink.Values(), expected);
    for (int i = 0; i < 30; ++i)
        if (i != 7 && i != 12)
            EXPECT_EQ(ReadFile(temp / "out" / entries[i].name), entries[i].data) << i;
    EXPECT_FALSE(fs::exists(temp / "outside.dwg"));
}

} // namespace
} // namespace net
