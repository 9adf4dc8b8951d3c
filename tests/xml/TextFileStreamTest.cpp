#include "xml/TextFile.h"
#include "xml/XmlDoc.h"

#include "base/TextConvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

// UTF-8 and UTF-16 files are decoded while they are read, 64 KB at a time. These cases put
// what a piece boundary could break right on it: a split sequence, zero bytes or units, invalid
// bytes after a long valid run, and an odd last byte.
namespace xml {
namespace {

constexpr size_t kPiece = 64 * 1024;

class TextFileStreamTest : public testing::Test {
protected:
    void SetUp() override {
        m_path = std::filesystem::temp_directory_path() /
                 ("velmora-xml-stream-" + std::to_string(::getpid()) + ".xml");
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    const std::filesystem::path& Write(const std::string& bytes) {
        std::ofstream(m_path, std::ios::binary) << bytes;
        return m_path;
    }

    std::filesystem::path m_path;
};

// "<a>" and filler so that `tail` starts `before` bytes ahead of the first piece boundary.
std::string AtBoundary(size_t before, const std::string& tail) {
    return "<a>" + std::string(kPiece - 3 - before, 'x') + tail + "</a>";
}

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string Utf8Report(size_t bytes, size_t zeros, size_t units) {
    std::u16string report =
        u"<read encoding=\"UTF-8\" length=\"" + Ascii(std::to_string(bytes)) + u"\"/>";
    if (zeros != 0)
        report += u"<nulls_removed count=\"" + Ascii(std::to_string(zeros)) + u"\"/>";
    return report + u"<converted_to encoding=\"UTF-16\" length=\"" + Ascii(std::to_string(units)) +
           u"\"/>";
}

TEST_F(TextFileStreamTest, Utf8AcrossPieceBoundariesDecodesAsAWhole) {
    struct Case {
        const char* label;
        std::string bytes;
    };
    const std::string longChinese = [] {
        std::string text;
        while (text.size() < 3 * kPiece)
            text += "\xE4\xB8\xAD\xE6\x96\x87"; // 中文, aligned on no piece boundary
        return text;
    }();
    for (const Case& c : {
             Case{"two-byte sequence split 1|1", AtBoundary(1, "\xC3\xA9")},
             Case{"three-byte sequence split 1|2", AtBoundary(1, "\xE4\xB8\xAD")},
             Case{"three-byte sequence split 2|1", AtBoundary(2, "\xE4\xB8\xAD")},
             Case{"four-byte sequence split 2|2", AtBoundary(2, "\xF0\x9F\x98\x80")},
             Case{"four-byte sequence split 3|1", AtBoundary(3, "\xF0\x9F\x98\x80")},
             Case{"long run of three-byte sequences", "<a>" + longChinese + "</a>"},
             Case{"invalid byte in the second piece", AtBoundary(0, "y\xFFz")},
             Case{"surrogate form in the second piece", AtBoundary(0, "\xED\xA0\x80")},
             Case{"sequence cut by the end of the file", "<a>" + std::string(kPiece, 'x') + "\xE4"},
             Case{"lead byte followed by ASCII across the boundary", AtBoundary(1, "\xE4yz")},
         }) {
        SCOPED_TRACE(c.label);
        std::u16string text, report;
        FileFlags flags = 0;
        ASSERT_TRUE(LoadTextFile(Write(c.bytes), text, report, flags));
        const std::u16string whole = base::Utf8ToUtf16(c.bytes);
        EXPECT_TRUE(text == whole) << "differs from decoding the file at once";
        EXPECT_EQ(report, Utf8Report(c.bytes.size(), 0, whole.size()));
    }
}

TEST_F(TextFileStreamTest, ZeroBytesAreDroppedInEveryPiece) {
    std::string bytes = AtBoundary(2, std::string("\xE4\0\xB8\xAD", 4) + std::string(kPiece, 'y'));
    bytes[10] = '\0';
    bytes[2 * kPiece - 10] = '\0';
    std::string clean = bytes;
    clean.erase(std::remove(clean.begin(), clean.end(), '\0'), clean.end());
    std::u16string text, report;
    FileFlags flags = 0;
    ASSERT_TRUE(LoadTextFile(Write(bytes), text, report, flags));
    EXPECT_TRUE(text == base::Utf8ToUtf16(clean)) << "a zero inside a sequence joins its halves";
    EXPECT_EQ(report, Utf8Report(bytes.size(), 3, text.size()));
}

TEST_F(TextFileStreamTest, Utf16AcrossPiecesWithZerosAndAnOddLastByte) {
    struct Case {
        const char* label;
        std::string mark;
        bool bigEndian;
    };
    std::u16string units = u"<a>";
    while (units.size() < kPiece + kPiece / 2)
        units += u"中x";
    units[kPiece / 2 - 1] = 0; // the last unit of the first piece
    units[kPiece + 7] = 0;
    units += u"</a>";
    std::u16string expected = units;
    expected.erase(std::remove(expected.begin(), expected.end(), u'\0'), expected.end());
    for (const Case& c :
         {Case{"little-endian", "\xFF\xFE", false}, Case{"big-endian", "\xFE\xFF", true}}) {
        SCOPED_TRACE(c.label);
        std::string bytes = c.mark;
        for (const char16_t unit : units) {
            const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            bytes += c.bigEndian ? high : low;
            bytes += c.bigEndian ? low : high;
        }
        bytes += 'z'; // an odd last byte is read but makes no unit
        std::u16string text, report;
        FileFlags flags = 0;
        ASSERT_TRUE(LoadTextFile(Write(bytes), text, report, flags));
        EXPECT_TRUE(text == expected);
        const std::u16string encoding = c.bigEndian ? u"UTF-16BE" : u"UTF-16LE";
        EXPECT_EQ(report, u"<bom/><read encoding=\"" + encoding + u"\" length=\"" +
                              Ascii(std::to_string(units.size())) +
                              u"\"/><nulls_removed count=\"2\"/>" +
                              (c.bigEndian ? u"<endian_swap/>" : u""));
    }
}

// A file's text is parsed while it is read: a token that runs into the end of the text read so
// far must wait for the rest. Every kind of token is put across the first piece boundary at
// every offset; the table and the report must be those of the whole text parsed at once.
TEST_F(TextFileStreamTest, DocumentReadInPiecesParsesAsTheWholeText) {
    const std::string longComment = "<!--" + std::string(3 * kPiece, '-') + "x-->";
    const std::string tokens[] = {
        "<item id=\"7\" name='a b' v=x/>",
        "</r>",
        "<!-- a -> b -->",
        "<![CDATA[ <x> ]] ]]>",
        "<?pi a?>",
        "<!DOCTYPE d [<!ENTITY e \"v\">]>",
        "text &amp; more",
        "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
        "\r\n\t ",
        "<1 fault>",
        "<a",
        "</lone>",
    };
    for (const std::string& token : tokens) {
        for (size_t into = 0; into <= token.size(); ++into) {
            SCOPED_TRACE(testing::PrintToString(token) + " " + std::to_string(into));
            const std::string bytes = AtBoundary(into, token) + "<b/>" + longComment;
            XmlDoc streamed;
            const bool loaded = streamed.LoadFile(Write(bytes));
            std::u16string text, expected;
            FileFlags flags = 0;
            ASSERT_TRUE(LoadTextFile(m_path, text, expected, flags));
            XmlDoc whole;
            whole.SetText(text);
            expected += whole.ResultReport();
            EXPECT_EQ(loaded, whole.IsWellFormed());
            EXPECT_EQ(streamed.ResultReport(), expected);
            ASSERT_EQ(streamed.NextFreeIndex(), whole.NextFreeIndex());
            for (ElementIndex index = 0; index < whole.NextFreeIndex(); ++index)
                ASSERT_TRUE(streamed.Table()[index] == whole.Table()[index]) << "entry " << index;
        }
    }
}

} // namespace
} // namespace xml
