#include "xml/ResultReport.h"

#include "xml/Entities.h"

namespace xml {

ReportAttribute::ReportAttribute(std::u16string_view n, int64_t number) : name(n) {
    const std::string digits = std::to_string(number);
    value.assign(digits.begin(), digits.end());
}

void AppendReportEntry(std::u16string& report, std::u16string_view kind,
                       std::initializer_list<ReportAttribute> attributes) {
    if (report.size() >= kReportLimit)
        return;
    report += u'<';
    report += kind;
    for (const ReportAttribute& attribute : attributes) {
        report += u' ';
        report += attribute.name;
        report += u"=\"";
        report += EncodeEntities(attribute.value, EncodeMode::Attribute);
        report += u'"';
    }
    report += u"/>";
}

} // namespace xml
