#include "xml/TextFile.h"

#include "xml/CharsetTable.h"
#include "xml/CodePages.h"
#include "xml/EncodingSniffer.h"
#include "xml/ResultReport.h"
#include "xml/TextCodec.h"
#include "xml/TextFileCommon.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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

// Writes everything to a new file beside `path` and renames it over `path`; 0 or an errno.
int WriteReplacing(const std::filesystem::path& path, std::string_view mark,
                   std::string_view bytes) {
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    struct stat old;
    fchmod(fd, stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return error;
    }
    bool written = std::fwrite(mark.data(), 1, mark.size(), file) == mark.size() &&
                   std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int error = written ? 0 : errno;
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        unlink(temporary.c_str());
    return error;
}

} // namespace

bool SaveTextFile(const std::filesystem::path& path, std::u16string_view text,
                  std::u16string& report, FileFlags& flags) {
    report.clear();
    flags &= ~kInternalFlags;
    const textfile::ByteOrderMark* mark = nullptr;
    for (const textfile::ByteOrderMark& candidate : textfile::kMarks) {
        if ((flags & candidate.bit) != 0 && mark == nullptr)
            mark = &candidate;
    }
    std::u16string encoding;
    if (mark != nullptr) {
        encoding = mark->encoding;
        AppendReportEntry(report, u"bom");
    }
    if (encoding.empty())
        encoding = SniffDeclaredEncoding(text);
    if (encoding.empty())
        encoding = u"UTF-8";
    std::string bytes;
    if (!text.empty())
        bytes = EncodeText(text, mark, encoding, report);
    const bool utf16 = mark != nullptr && mark->bit != kBomUtf8;
    const int64_t length = static_cast<int64_t>(utf16 ? text.size() : bytes.size());
    const int error = WriteReplacing(path, mark ? mark->bytes : std::string_view(), bytes);
    if (error != 0) {
        textfile::ReportFileError(report, error);
        return false;
    }
    AppendReportEntry(report, u"write", {{u"encoding", encoding}, {u"length", length}});
    return true;
}

} // namespace xml
