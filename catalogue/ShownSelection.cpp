#include "catalogue/ShownSelection.h"

#include "base/Diagnostics.h"
#include "base/TextNumbers.h"
#include "catalogue/ShownGalleries.h"
#include "xml/XmlDoc.h"

#include <cstdio>

namespace catalogue {
namespace {

std::u16string OrderKey(int order, std::u16string_view name) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", order);
    std::u16string key(digits, digits + std::char_traits<char>::length(digits));
    return key.append(name);
}

} // namespace

ShownSelection ShownSelection::Read(const std::filesystem::path& dataFolder) {
    ShownSelection selection;
    xml::XmlDoc doc;
    if (!doc.LoadFile(dataFolder / kShowFileName) || !doc.FindElement(u"root"))
        return selection;
    doc.EnterElement();
    for (int order = 1; doc.FindElement(u"item"); ++order)
        selection.m_entries[OrderKey(order, doc.GetElementText())] = doc.GetAttribute(u"describe");
    return selection;
}

ShownSelection::Entries::const_iterator ShownSelection::Find(std::u16string_view name) const {
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
        if (NameOf(entry->first) == name)
            return entry;
    return m_entries.end();
}

bool ShownSelection::IsSelected(std::u16string_view name) const {
    return Find(name) != m_entries.end();
}

bool ShownSelection::Toggle(std::u16string_view name, std::u16string_view description) {
    if (const auto found = Find(name); found != m_entries.end()) {
        m_entries.erase(found);
        return false;
    }
    const int last =
        m_entries.empty()
            ? 0
            : base::LeadingInt32(std::u16string_view(m_entries.rbegin()->first).substr(0, 3));
    m_entries[OrderKey(last + 1, name)] = std::u16string(description);
    return true;
}

bool ShownSelection::Save(const std::filesystem::path& dataFolder) const {
    xml::XmlDoc doc(u"<root/>");
    doc.FindElement(u"root");
    doc.EnterElement();
    for (const auto& [key, description] : m_entries) {
        doc.AddElement(u"item", NameOf(key));
        doc.SetAttribute(u"describe", description);
    }
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    std::u16string report;
    if (doc.SaveFile(dataFolder / kShowFileName, report))
        return true;
    base::DebugOutput(u"Show.xml: saving failed: " + report);
    return false;
}

} // namespace catalogue
