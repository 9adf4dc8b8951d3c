#include "xml/TextFileCommon.h"

#include "xml/ResultReport.h"

#include <cstring>

namespace xml::textfile {

void ReportFileError(std::u16string& report, int error) {
    constexpr size_t kMaxMessage = 99;
    std::string message = std::strerror(error);
    message = message.substr(0, std::min(message.find('\n'), kMaxMessage));
    AppendReportEntry(report, u"file_error",
                      {{u"msg", std::u16string(message.begin(), message.end())}, {u"n", error}});
}

void SwapBytes(std::u16string& units) {
    for (char16_t& unit : units)
        unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
}

} // namespace xml::textfile
