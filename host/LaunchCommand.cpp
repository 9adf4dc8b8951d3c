#include "host/LaunchCommand.h"

#include "base/TextNumbers.h"
#include "xml/XmlDoc.h"

#include <limits>

namespace host {
namespace {

// The handle is a 32-bit number: the host writes it unsigned, the C library's conversion to a
// 32-bit integer may have made it negative. A number beyond both is no handle at all, and 0 makes
// every host-facing action check the handle and do nothing.
std::uint32_t HostWindowOf(std::u16string_view text) {
    const std::int64_t value = base::LeadingInteger(text);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<LaunchCommand> ParseLaunchCommand(const std::u16string& commandLine,
                                                const std::u16string& token) {
    std::u16string text = commandLine;
    for (char16_t& c : text)
        if (c == u',')
            c = u'<';
        else if (c == u'.')
            c = u'>';
    xml::XmlDoc doc;
    if (!doc.SetText(text) || !doc.FindElement(u"run"))
        return std::nullopt;
    if (doc.GetAttribute(u"flag") != token)
        return std::nullopt;

    LaunchCommand command;
    command.hostWindow = HostWindowOf(doc.GetAttribute(u"hwnd"));
    std::u16string search = doc.GetAttribute(u"search");
    if (!search.empty()) {
        command.searchText = search;
        return command;
    }
    command.startCategory = doc.GetAttribute(u"class");
    command.insertMode = doc.GetAttribute(u"oper");
    return command;
}

} // namespace host
