#include "xml/TextFile.h"

#include "base/ReplacingFile.h"
#include "xml/CharsetTable.h"
#include "xml/CodePages.h"
#include "xml/EncodingSniffer.h"
#include "xml/ResultReport.h"
#include "xml/TextCodec.h"
#include "xml/TextFileCommon.h"

namespace xml {
namespace {

// The bytes of the file after its mark, with the report entries of the conversion.
std::string EncodeText(std::u16string_view text, const textfile::ByteOrderMark* mark,
                       std::u16string& encoding, std::u16string& report) {
    if (mark != nullptr && mark->bit != kBomUtf8) {
        std::u16string units(text);
        if (mark->bit == kBomUtf16Be) {
            textfile::SwapBytes(units);
            AppendReportEntry(report, u"endian_swap");
        }
        return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
    }
    const int codePage = CodePageOfCharset(encoding);
    std::string bytes;
    bool lossy = false;
    EncodeWith(ConverterOfCodePage(codePage), text, bytes, &lossy);
    AppendReportEntry(report, u"converted_from",
                      {{u"encoding", u"UTF-16"}, {u"length", static_cast<int64_t>(text.size())}});
    if (lossy && CodePageReportsLoss(codePage))
        AppendReportEntry(report, u"conversion_loss");
    return bytes;
}

} // namespace

// The report tells what happened in the order it happened: the file is created first, so a
// file that cannot be created reports that alone, and the entries of the conversion and the
// write come only when they took place.
bool SaveTextFile(const std::filesystem::path& path, std::u16string_view text,
                  std::u16string& report, FileFlags& flags) {
    report.clear();
    flags &= ~kInternalFlags;
    const textfile::ByteOrderMark* mark = nullptr;
    for (const textfile::ByteOrderMark& candidate : textfile::kMarks)
        if ((flags & candidate.bit) != 0 && mark == nullptr)
            mark = &candidate;
    base::ReplacingFile file;
    int error = file.Create(path);
    std::u16string encoding;
    if (error == 0 && mark != nullptr) {
        error = file.Write(mark->bytes);
        encoding = mark->encoding;
        if (error == 0)
            AppendReportEntry(report, u"bom");
    }
    if (encoding.empty())
        encoding = SniffDeclaredEncoding(text);
    if (encoding.empty())
        encoding = u"UTF-8";
    std::string bytes;
    if (error == 0 && !text.empty())
        bytes = EncodeText(text, mark, encoding, report);
    if (error == 0)
        error = file.Write(bytes);
    if (error == 0) {
        const bool utf16 = mark != nullptr && mark->bit != kBomUtf8;
        const int64_t length = static_cast<int64_t>(utf16 ? text.size() : bytes.size());
        AppendReportEntry(report, u"write", {{u"encoding", encoding}, {u"length", length}});
        error = file.Commit();
    }
    if (error != 0) {
        textfile::ReportFileError(report, error);
        return false;
    }
    return true;
}

} // namespace xml
