#include "xml/TextFile.h"

#include "base/TextConvert.h"
#include "xml/CharsetTable.h"
#include "xml/CodePages.h"
#include "xml/EncodingSniffer.h"
#include "xml/FileReader.h"
#include "xml/ResultReport.h"
#include "xml/TextCodec.h"
#include "xml/TextFileCommon.h"
#include "xml/TextFileStream.h"
#include "xml/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace xml {
namespace {

constexpr size_t kSniffBytes = 1024;
constexpr int kUtf8CodePage = 65001;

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
    result.encoding = SniffDeclaredEncoding(base::Utf8ToUtf16(head));
    if (result.encoding.empty() && !head.empty() && head[0] == '<')
        result.encoding = u"UTF-8";
    return result;
}

void ReportZeros(std::u16string& report, size_t zeros) {
    if (zeros != 0)
        AppendReportEntry(report, u"nulls_removed", {{u"count", static_cast<int64_t>(zeros)}});
}

void ReportConverted(std::u16string& report, const std::u16string& text) {
    AppendReportEntry(report, u"converted_to",
                      {{u"encoding", u"UTF-16"}, {u"length", static_cast<int64_t>(text.size())}});
}

// The general path: the whole body as bytes, the UTF-8 test when no encoding is known yet, then
// the conversion from the encoding's code page.
void DecodeBytes(std::string& bytes, std::u16string encoding, std::u16string& text,
                 std::u16string& report) {
    const int64_t length = static_cast<int64_t>(bytes.size());
    const size_t before = bytes.size();
    if (bytes.find('\0') != std::string::npos)
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    const bool detect = encoding.empty();
    if (detect && PassesUtf8Test(bytes))
        encoding = u"UTF-8";
    AppendReportEntry(report, u"read", {{u"encoding", encoding}, {u"length", length}});
    ReportZeros(report, before - bytes.size());
    if (detect)
        AppendReportEntry(report, u"utf8_detection");
    const int codePage = CodePageOfCharset(encoding);
    if (codePage == kUtf8CodePage)
        text = base::Utf8ToUtf16(bytes);
    else
        DecodeWith(ConverterOfCodePage(codePage), bytes, text);
    ReportConverted(report, text);
}

int ReadAllBytes(const FileReader& file, uint64_t offset, size_t count, std::u16string encoding,
                 std::u16string& text, std::u16string& report) {
    std::string bytes(count, '\0');
    if (const int error = file.ReadAt(offset, bytes.data(), count))
        return error;
    DecodeBytes(bytes, std::move(encoding), text, report);
    return 0;
}

// UTF-16 and UTF-8 bodies are decoded while they are read; UTF-8 that turns out to be invalid
// is read again whole and converted with substitutions, as every other code page is.
int ReadBody(const FileReader& file, const OpenResult& open, FileFlags flags, std::u16string& text,
             std::u16string& report, TextListener* listener) {
    const size_t count = file.Size() - open.markLength;
    if (open.utf16) {
        const textfile::StreamResult read = textfile::ReadUtf16(
            file, open.markLength, count, (flags & kBomUtf16Be) != 0, text, listener);
        if (read.error != 0)
            return read.error;
        AppendReportEntry(report, u"read",
                          {{u"encoding", open.encoding}, {u"length", int64_t(count / 2)}});
        ReportZeros(report, read.zeros);
        if ((flags & kBomUtf16Be) != 0)
            AppendReportEntry(report, u"endian_swap");
        return 0;
    }
    if (CodePageOfCharset(open.encoding) == kUtf8CodePage) {
        const textfile::StreamResult read =
            textfile::ReadUtf8(file, open.markLength, count, text, listener);
        if (read.error != 0)
            return read.error;
        if (!read.invalid) {
            AppendReportEntry(report, u"read",
                              {{u"encoding", open.encoding}, {u"length", int64_t(count)}});
            ReportZeros(report, read.zeros);
            ReportConverted(report, text);
            return 0;
        }
        text.clear();
        if (listener != nullptr)
            listener->Restart();
    }
    return ReadAllBytes(file, open.markLength, count, open.encoding, text, report);
}

int Load(const std::filesystem::path& path, std::u16string& text, std::u16string& report,
         FileFlags& flags, TextListener* listener) {
    FileReader file;
    if (const int error = file.Open(path))
        return error;
    // A mark bit left from an earlier file must not decide how this one is read.
    flags &= ~textfile::kMarkBits;
    if (file.Size() == 0) {
        AppendReportEntry(report, u"read", {{u"encoding", u""}, {u"length", 0}});
        return file.Close();
    }
    std::string head(std::min(file.Size(), kSniffBytes), '\0');
    if (const int error = file.ReadAt(0, head.data(), head.size()))
        return error;
    const OpenResult open = DetectEncoding(head, flags, report);
    if (const int error = ReadBody(file, open, flags, text, report, listener))
        return error;
    if (text.size() > FileReader::kMaxBytes)
        return EFBIG;
    return file.Close();
}

} // namespace

bool LoadTextFile(const std::filesystem::path& path, std::u16string& text, std::u16string& report,
                  FileFlags& flags, TextListener* listener) {
    report.clear();
    text.clear();
    flags &= ~kInternalFlags;
    const FileFlags given = flags;
    int error = 0;
    try {
        error = Load(path, text, report, flags, listener);
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error != 0) {
        text.clear();
        text.shrink_to_fit();
        flags = given;
        textfile::ReportFileError(report, error);
        return false;
    }
    return true;
}

} // namespace xml
