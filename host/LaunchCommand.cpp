#include "host/LaunchCommand.h"

#include "xml/XmlDoc.h"

namespace host {

std::int64_t LeadingInteger(const std::u16string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > 0xFFFFFFFFll)
            break; // a window handle never needs more; keeps the value from overflowing
    }
    return negative ? -value : value;
}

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
    command.hostWindow = static_cast<std::uint32_t>(LeadingInteger(doc.GetAttribute(u"hwnd")));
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
