#include "xml/TextFile.h"

#include "xml/CharsetTable.h"
#include "xml/CodePages.h"
#include "xml/EncodingSniffer.h"
#include "xml/ResultReport.h"
#include "xml/TextCodec.h"
#include "xml/TextFileCommon.h"
#include "xml/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace xml {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr size_t kSniffBytes = 1024;

// What the open step found: the mark and the encoding the rest is read in.
struct OpenResult {
    std::u16string encoding;
    size_t markLength = 0;
    bool utf16 = false;
};

OpenResult DetectEncoding(std::string_view head, FileFlags& flags, std::u16string& report) {
    OpenResult result;
    for (const textfile::ByteOrderMark& mark : textfile::kMarks) {
        if (head.substr(0, mark.bytes.size()) == mark.bytes) {
            flags |= mark.bit;
            result.encoding = mark.encoding;
            result.markLength = mark.bytes.size();
            result.utf16 = mark.bit != kBomUtf8;
            AppendReportEntry(report, u"bom");
            return result;
        }
    }
    result.encoding = SniffDeclaredEncoding(Utf8ToUtf16(head));
    if (result.encoding.empty() && !head.empty() && head[0] == '<')
        result.encoding = u"UTF-8";
    return result;
}

template <typename String> size_t RemoveZeros(String& units) {
    const size_t before = units.size();
    units.erase(std::remove(units.begin(), units.end(), 0), units.end());
    return before - units.size();
}

void ReadUtf16(std::string_view bytes, bool bigEndian, const std::u16string& encoding,
               std::u16string& text, std::u16string& report) {
    text.resize(bytes.size() / 2);
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    AppendReportEntry(report, u"read",
                      {{u"encoding", encoding}, {u"length", static_cast<int64_t>(text.size())}});
    if (const size_t zeros = RemoveZeros(text))
        AppendReportEntry(report, u"nulls_removed", {{u"count", static_cast<int64_t>(zeros)}});
    if (bigEndian) {
        textfile::SwapBytes(text);
        AppendReportEntry(report, u"endian_swap");
    }
}

void ReadBytes(std::string& bytes, std::u16string encoding, std::u16string& text,
               std::u16string& report) {
    const int64_t length = static_cast<int64_t>(bytes.size());
    const size_t zeros = bytes.find('\0') == std::string::npos ? 0 : RemoveZeros(bytes);
    const bool detect = encoding.empty();
    if (detect && PassesUtf8Test(bytes))
        encoding = u"UTF-8";
    AppendReportEntry(report, u"read", {{u"encoding", encoding}, {u"length", length}});
    if (zeros != 0)
        AppendReportEntry(report, u"nulls_removed", {{u"count", static_cast<int64_t>(zeros)}});
    if (detect)
        AppendReportEntry(report, u"utf8_detection");
    const int codePage = CodePageOfCharset(encoding);
    if (codePage == 65001)
        text = Utf8ToUtf16(bytes);
    else
        DecodeWith(ConverterOfCodePage(codePage), bytes, text);
    AppendReportEntry(report, u"converted_to",
                      {{u"encoding", u"UTF-16"}, {u"length", static_cast<int64_t>(text.size())}});
}

} // namespace

bool LoadTextFile(const std::filesystem::path& path, std::u16string& text, std::u16string& report,
                  FileFlags& flags) {
    report.clear();
    text.clear();
    flags &= ~kInternalFlags;
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    std::string bytes;
    bool read = false;
    if (file && std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long length = std::ftell(file.get());
        if (length >= 0 && std::fseek(file.get(), 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(length));
            read = std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        }
    }
    if (!read) {
        textfile::ReportFileError(report, errno != 0 ? errno : EIO);
        return false;
    }
    // A mark bit left from an earlier file must not decide how this one is read.
    flags &= ~textfile::kMarkBits;
    if (bytes.empty()) {
        AppendReportEntry(report, u"read", {{u"encoding", u""}, {u"length", 0}});
    } else {
        const std::string_view all(bytes);
        const OpenResult open = DetectEncoding(all.substr(0, kSniffBytes), flags, report);
        if (open.utf16) {
            ReadUtf16(all.substr(open.markLength), (flags & kBomUtf16Be) != 0, open.encoding, text,
                      report);
        } else {
            bytes.erase(0, open.markLength);
            ReadBytes(bytes, open.encoding, text, report);
        }
    }
    if (std::fclose(file.release()) != 0) {
        textfile::ReportFileError(report, errno);
        text.clear();
        return false;
    }
    return true;
}

} // namespace xml
