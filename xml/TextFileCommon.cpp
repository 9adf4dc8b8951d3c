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
    SwapBytes(units.data(), units.size());
}

void SwapBytes(char16_t* units, size_t count) {
    for (size_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>((units[i] >> 8) | (units[i] << 8));
}

} // namespace xml::textfile
