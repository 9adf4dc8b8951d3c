#include "xml/TextFile.h"
#include "xml/CharsetTable.h"
#include "xml/EncodingSniffer.h"
#include "xml/Utf8.h"
#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace xml {
namespace {

class TextFileTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("velmora-xml-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path Write(const std::string& bytes) {
        const std::filesystem::path path = m_folder / "file.xml";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path m_folder;
};

struct LoadCase {
    const char* label;
    std::string bytes;
    std::u16string text;
    FileFlags flags;
    std::u16string report;
};

TEST_F(TextFileTest, LoadsEveryEncodingWithItsReport) {
    const std::string gbDeclared = "<?xml version=\"1.0\" encoding=\"gb2312\"?><a>\xD6\xD0</a>";
    for (const LoadCase& c : std::vector<LoadCase>{
             {"empty", "", u"", 0, u"<read encoding=\"\" length=\"0\"/>"},
             {"utf8 starting with <", "<a>\xE4\xB8\xAD</a>", u"<a>中</a>", 0,
              u"<read encoding=\"UTF-8\" length=\"10\"/>"
              u"<converted_to encoding=\"UTF-16\" length=\"8\"/>"},
             {"utf8 with mark", "\xEF\xBB\xBF<a/>", u"<a/>", kBomUtf8,
              u"<bom/><read encoding=\"UTF-8\" length=\"4\"/>"
              u"<converted_to encoding=\"UTF-16\" length=\"4\"/>"},
             {"utf16le with mark", std::string("\xFF\xFE<\0a\0/\0>\0", 10), u"<a/>", kBomUtf16Le,
              u"<bom/><read encoding=\"UTF-16LE\" length=\"4\"/>"},
             {"utf16be with mark", std::string("\xFE\xFF\0<\0a\0\0\0/\0>", 12), u"<a/>",
              kBomUtf16Be,
              u"<bom/><read encoding=\"UTF-16BE\" length=\"5\"/><nulls_removed count=\"1\"/>"
              u"<endian_swap/>"},
             {"gb2312 declared", gbDeclared,
              u"<?xml version=\"1.0\" encoding=\"gb2312\"?><a>中</a>", 0,
              u"<read encoding=\"gb2312\" length=\"48\"/>"
              u"<converted_to encoding=\"UTF-16\" length=\"47\"/>"},
             {"undeclared ansi", "x\xC4\xE3\xBA\xC3", u"x你好", 0,
              u"<read encoding=\"\" length=\"5\"/><utf8_detection/>"
              u"<converted_to encoding=\"UTF-16\" length=\"3\"/>"},
             {"undeclared utf8", "x\xE4\xB8\xAD", u"x中", 0,
              u"<read encoding=\"UTF-8\" length=\"4\"/><utf8_detection/>"
              u"<converted_to encoding=\"UTF-16\" length=\"2\"/>"},
             {"zero bytes", std::string("<a>\0b</a>", 9), u"<a>b</a>", 0,
              u"<read encoding=\"UTF-8\" length=\"9\"/><nulls_removed count=\"1\"/>"
              u"<converted_to encoding=\"UTF-16\" length=\"8\"/>"},
         }) {
        SCOPED_TRACE(c.label);
        std::u16string text = u"old", report = u"old";
        FileFlags flags = kBomUtf16Be | kOpenForWriting;
        EXPECT_TRUE(LoadTextFile(Write(c.bytes), text, report, flags));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(report, c.report);
    }
}

TEST_F(TextFileTest, MissingFileReportsFileError) {
    std::u16string text = u"old", report;
    FileFlags flags = 0;
    EXPECT_FALSE(LoadTextFile(m_folder / "none.xml", text, report, flags));
    EXPECT_EQ(text, u"");
    EXPECT_EQ(report, u"<file_error msg=\"No such file or directory\" n=\"2\"/>");

    XmlDoc doc(u"<a/>");
    EXPECT_FALSE(doc.LoadFile(m_folder / "none.xml"));
    EXPECT_EQ(doc.Text(), u"");
    EXPECT_EQ(doc.ResultReport(), report);
    EXPECT_FALSE(doc.FindElement());
}

TEST_F(TextFileTest, SaveKeepsTheMarkAndDeclaredEncoding) {
    struct SaveCase {
        const char* label;
        std::u16string text;
        FileFlags flags;
        std::string bytes;
        std::u16string report;
    };
    for (const SaveCase& c : std::vector<SaveCase>{
             {"plain utf8", u"<a>中</a>", 0, "<a>\xE4\xB8\xAD</a>",
              u"<converted_from encoding=\"UTF-16\" length=\"8\"/>"
              u"<write encoding=\"UTF-8\" length=\"10\"/>"},
             {"utf16le mark", u"<a/>", kBomUtf16Le, std::string("\xFF\xFE<\0a\0/\0>\0", 10),
              u"<bom/><write encoding=\"UTF-16LE\" length=\"4\"/>"},
             {"utf16be mark", u"<a/>", kBomUtf16Be, std::string("\xFE\xFF\0<\0a\0/\0>", 10),
              u"<bom/><endian_swap/><write encoding=\"UTF-16BE\" length=\"4\"/>"},
             {"utf8 mark", u"", kBomUtf8, "\xEF\xBB\xBF",
              u"<bom/><write encoding=\"UTF-8\" length=\"0\"/>"},
             {"gbk declared", u"<?xml encoding='gbk'?><a>中</a>", 0,
              "<?xml encoding='gbk'?><a>\xD6\xD0</a>",
              u"<converted_from encoding=\"UTF-16\" length=\"30\"/>"
              u"<write encoding=\"gbk\" length=\"31\"/>"},
             {"lossy latin1", u"<?xml encoding='latin1'?>中", 0, "<?xml encoding='latin1'?>?",
              u"<converted_from encoding=\"UTF-16\" length=\"26\"/><conversion_loss/>"
              u"<write encoding=\"latin1\" length=\"26\"/>"},
         }) {
        SCOPED_TRACE(c.label);
        const std::filesystem::path path = m_folder / "out.xml";
        std::u16string report;
        FileFlags flags = c.flags | kOpenForReading;
        EXPECT_TRUE(SaveTextFile(path, c.text, report, flags));
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(report, c.report);
        EXPECT_EQ(Read(path), c.bytes);
    }
}

TEST_F(TextFileTest, DocumentRoundTripKeepsTheMark) {
    const std::filesystem::path path = Write(std::string("\xFF\xFE<\0r\0>\0-N<\0/\0r\0>\0", 18));
    XmlDoc doc;
    ASSERT_TRUE(doc.LoadFile(path));
    EXPECT_EQ(doc.Flags(), kBomUtf16Le);
    ASSERT_TRUE(doc.FindElement(u"r"));
    EXPECT_EQ(doc.GetElementText(), u"中");
    ASSERT_TRUE(doc.SetAttribute(u"v", u"1"));
    std::u16string report;
    ASSERT_TRUE(doc.SaveFile(path, report));
    EXPECT_EQ(Read(path), std::string("\xFF\xFE<\0r\0 \0v\0=\0\"\0001\0\"\0>\0-N<\0/\0r\0>\0", 30));
    EXPECT_EQ(doc.ResultReport(), u"<bom/><read encoding=\"UTF-16LE\" length=\"8\"/>");
}

TEST_F(TextFileTest, DocumentsSaveBackToTheSameBytes) {
    for (const std::string& bytes : {
             std::string("\xEF\xBB\xBF<r>\xE4\xB8\xAD</r>\r\n"),
             std::string("<r>\xE4\xB8\xAD</r>"),
             std::string("\xFF\xFE<\0r\0/\0>\0-N", 12),
             std::string("\xFE\xFF\0<\0r\0/\0>N-", 12),
             std::string("<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<r>\xD6\xD0</r>"),
         }) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        const std::filesystem::path path = Write(bytes);
        XmlDoc doc;
        ASSERT_TRUE(doc.LoadFile(path));
        std::u16string report;
        ASSERT_TRUE(doc.SaveFile(path, report));
        EXPECT_EQ(Read(path), bytes);
    }
}

TEST_F(TextFileTest, DocumentReportIsFileReportThenParseReport) {
    XmlDoc doc;
    EXPECT_FALSE(doc.LoadFile(Write("")));
    EXPECT_EQ(doc.ResultReport(), u"<read encoding=\"\" length=\"0\"/>");
    EXPECT_FALSE(doc.LoadFile(Write("<a></b></a>")));
    EXPECT_EQ(doc.ResultReport(), u"<read encoding=\"UTF-8\" length=\"11\"/>"
                                  u"<converted_to encoding=\"UTF-16\" length=\"11\"/>"
                                  u"<lone_end_tag tagname=\"b\" offset=\"3\"/>");
    EXPECT_TRUE(doc.FindElement(u"a"));
}

TEST_F(TextFileTest, FailedSaveLeavesTheOldFile) {
    const std::filesystem::path path = Write("old");
    ::chmod(m_folder.c_str(), 0500);
    std::u16string report;
    FileFlags flags = 0;
    const bool saved = SaveTextFile(path, u"new", report, flags);
    ::chmod(m_folder.c_str(), 0700);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    EXPECT_FALSE(saved);
    EXPECT_EQ(report.substr(0, 17), u"<file_error msg=\"");
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

TEST_F(TextFileTest, FailedRenameLeavesNoTemporaryFile) {
    const std::filesystem::path target = m_folder / "taken";
    std::filesystem::create_directories(target / "inside");
    std::u16string report;
    FileFlags flags = 0;
    EXPECT_FALSE(SaveTextFile(target, u"new", report, flags));
    EXPECT_NE(report.find(u"<file_error msg=\""), std::u16string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

// The report entry of a failed file operation, as the system words it.
std::u16string FileError(int error) {
    const std::string entry = "<file_error msg=\"" + std::string(std::strerror(error)) + "\" n=\"" +
                              std::to_string(error) + "\"/>";
    return std::u16string(entry.begin(), entry.end());
}

// Opening a directory succeeds on Linux, and its reported size was taken as the number of bytes
// to read: the allocation ended the process with an uncaught exception.
TEST_F(TextFileTest, LoadingADirectoryOrDeviceFailsWithAFileError) {
    struct NotAFile {
        std::filesystem::path path;
        int error;
    };
    for (const NotAFile& c : {NotAFile{.path = m_folder, .error = EISDIR},
                              NotAFile{.path = "/dev/null", .error = EINVAL},
                              NotAFile{.path = m_folder / "none", .error = ENOENT}}) {
        SCOPED_TRACE(c.path);
        std::u16string text = u"old", report;
        FileFlags flags = kBomUtf16Le;
        EXPECT_FALSE(LoadTextFile(c.path, text, report, flags));
        EXPECT_EQ(text, u"");
        EXPECT_EQ(report, FileError(c.error));
        EXPECT_EQ(flags, kBomUtf16Le) << "a file that was not read leaves the flags";

        XmlDoc doc(u"<a/>");
        EXPECT_FALSE(doc.LoadFile(c.path));
        EXPECT_EQ(doc.ResultReport(), FileError(c.error));
        EXPECT_FALSE(doc.FindElement());
    }
}

// The temporary file could not be created, yet the report told of a conversion (and a mark)
// that was never written.
TEST_F(TextFileTest, SaveThatCannotCreateItsFileReportsOnlyTheFileError) {
    std::u16string report;
    FileFlags flags = kBomUtf8;
    EXPECT_FALSE(SaveTextFile(m_folder / "missing" / "a.xml", u"<a>中</a>", report, flags));
    EXPECT_EQ(report, FileError(ENOENT));
}

// The temporary name added bytes to the target's name, so a file whose name was long but legal
// could not be saved.
TEST_F(TextFileTest, SaveOfAFileWhoseNameIsNearTheLimitReplacesIt) {
    std::string name;
    while (name.size() + 3 + 4 <= NAME_MAX)
        name += "图";
    name += ".xml";
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << "old";
    std::u16string report;
    FileFlags flags = 0;
    ASSERT_TRUE(SaveTextFile(path, u"<a/>", report, flags)) << testing::PrintToString(report);
    EXPECT_EQ(Read(path), "<a/>");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

TEST(CodePageOfCharset, TableRowsAndSpecialNames) {
    struct Case {
        std::u16string name;
        int codePage;
    };
    for (const Case& c : std::vector<Case>{
             {u"", 0},
             {u"utf-8", 65001},
             {u"UTF8", 65001},
             {u"unicode-1-1-utf-8", 65001},
             {u"cp65001", 65001},
             {u"utf-16", 1200},
             {u"UTF-16LE", 1200},
             {u"unicode", 1200},
             {u"ucs-2", 1200},
             {u"utf-16be", 1201},
             {u"unicodeFFFE", 1201},
             {u"utf-32", 12000},
             {u"utf-32le", 12000},
             {u"utf-32be", 12001},
             {u"UTF-32", 65005},
             {u"UTF-32BE", 65005},
             {u"utf-7", 65000},
             {u"GB2312", 936},
             {u"gbk", 936},
             {u"chinese", 936},
             {u"cp936", 936},
             {u"csgb2312", 936},
             {u"gb18030", 54936},
             {u"big5", 950},
             {u"Shift_JIS", 932},
             {u"sjis", 932},
             {u"windows-31j", 932},
             {u"ks_c_5601-1987", 949},
             {u"korean", 949},
             {u"iso-8859-1", 28591},
             {u"latin1", 28591},
             {u"l1", 28591},
             {u"us-ascii", 20127},
             {u"ascii", 20127},
             {u"windows-1252", 1252},
             {u"iso-2022-jp", 50220},
             {u"x-euc-jp", 51932},
             {u"koi8-r", 20866},
             {u"utf-9", -1},
             {std::u16string(100, u'a'), -1},
         })
        EXPECT_EQ(CodePageOfCharset(c.name), c.codePage) << testing::PrintToString(c.name);
}

TEST(CodePageOfCharset, RecordsFormAndBuckets) {
    const CharsetTable& table = CharsetTable::Instance();
    std::u16string all;
    for (int b = 0; b < CharsetTable::kBucketCount; ++b)
        all += table.Bucket(b);
    for (const char16_t* record : {u"0565001utf-8", u"0600936gb2312", u"0501200ucs-2"})
        EXPECT_NE(all.find(record), std::u16string::npos) << testing::PrintToString(record);
}

TEST(SniffDeclaredEncoding, Declarations) {
    struct Case {
        std::u16string text;
        std::u16string charset;
    };
    for (const Case& c : std::vector<Case>{
             {u"<?xml version='1.0' encoding='gb2312'?><a/>", u"gb2312"},
             {u"<?XML ENCODING=\"Big5\"?>", u"Big5"},
             {u"<?xml version='1.0'?><a/>", u""},
             {u" <?xml encoding='gbk'?>", u""},
             {u"<?other encoding='gbk'?><?xml encoding='gbk'?>", u""},
             {u"<html><head><meta http-equiv='Content-Type' "
              u"content='text/html; charset=gbk'></head></html>",
              u"gbk"},
             {u"<HTML><META HTTP-EQUIV=content-type CONTENT=\"text/html;charset = big5\">",
              u"big5"},
             {u"<html><meta http-equiv='Content-Type' content='text/html'><meta "
              u"http-equiv='Content-Type' content='charset=gbk'>",
              u""},
             {u"<html></head><meta http-equiv='Content-Type' content='charset=gbk'>", u""},
             {u"<body><meta http-equiv='Content-Type' content='charset=gbk'>", u""},
             {u"<html><1><meta http-equiv='Content-Type' content='charset=gbk'>", u""},
             {u"", u""},
         })
        EXPECT_EQ(SniffDeclaredEncoding(c.text), c.charset) << testing::PrintToString(c.text);
}

TEST(Utf8Test, LeadBytesAndContinuations) {
    EXPECT_TRUE(PassesUtf8Test(""));
    EXPECT_TRUE(PassesUtf8Test("ascii"));
    EXPECT_TRUE(PassesUtf8Test("\xE4\xB8\xAD\xF0\x9F\x98\x80"));
    EXPECT_TRUE(PassesUtf8Test(std::string("a\0\xFF", 3))); // stops at the zero byte
    EXPECT_TRUE(PassesUtf8Test("\xC0\x80"));                // lenient: overlong forms pass
    EXPECT_TRUE(PassesUtf8Test("\xD6\xD0\xCE\xC4x")); // lenient: only the lead byte's bits count
    EXPECT_FALSE(PassesUtf8Test("x\xC4\xE3\xBA\xC3"));
    EXPECT_FALSE(PassesUtf8Test("\xE4\xB8"));
    EXPECT_FALSE(PassesUtf8Test("\xF8\x80\x80\x80\x80"));
}

} // namespace
} // namespace xml
