#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace xml {

// A new report entry is appended only while the report is shorter than this.
constexpr size_t kReportLimit = 1000;

// One attribute of a report entry: a text ("type", "tagname", ...) or a number ("offset", ...).
struct ReportAttribute {
    ReportAttribute(std::u16string_view n, std::u16string_view text) : name(n), value(text) {}
    ReportAttribute(std::u16string_view n, int64_t number);

    std::u16string_view name;
    std::u16string value;
};

// Appends the empty element «<kind name="value" .../>» with attribute-escaped values, unless the
// report already holds kReportLimit characters or more.
void AppendReportEntry(std::u16string& report, std::u16string_view kind,
                       std::initializer_list<ReportAttribute> attributes = {});

} // namespace xml
