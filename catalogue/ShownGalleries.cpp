#include "catalogue/ShownGalleries.h"

#include "base/Diagnostics.h"
#include "base/SafeName.h"
#include "xml/XmlDoc.h"

#include <algorithm>

namespace catalogue {
namespace {

// The text of every "item" under the current element ("root"), empty ones included; the cursor
// comes back to "root".
std::vector<std::u16string> ItemTexts(xml::XmlDoc& doc) {
    std::vector<std::u16string> texts;
    doc.EnterElement();
    while (doc.FindElement(u"item"))
        texts.push_back(doc.GetElementText());
    doc.LeaveElement();
    return texts;
}

bool Contains(const std::vector<std::u16string>& names, std::u16string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool SaveDocument(xml::XmlDoc& doc, const std::filesystem::path& file) {
    std::u16string report;
    if (doc.SaveFile(file, report))
        return true;
    base::DebugOutput(u"Show.xml: saving failed: " + report);
    return false;
}

} // namespace

std::vector<std::u16string> ReadShownGalleries(const std::filesystem::path& dataFolder) {
    xml::XmlDoc doc;
    std::vector<std::u16string> names;
    doc.LoadFile(dataFolder / kShowFileName);
    if (!doc.FindElement(u"root"))
        return names;
    for (std::u16string& text : ItemTexts(doc)) {
        if (names.size() >= size_t(kMaxShownGalleries))
            break;
        if (text.empty() || Contains(names, text))
            continue;
        if (!base::IsSafeName(text)) {
            base::DebugOutput(u"Show.xml: gallery name refused as a folder name: " + text);
            continue;
        }
        names.push_back(std::move(text));
    }
    return names;
}

AddShownResult AddShownGallery(const std::filesystem::path& dataFolder, std::u16string_view name) {
    if (!base::IsSafeName(name)) {
        base::DebugOutput(u"Show.xml: gallery name refused as a folder name: " +
                          std::u16string(name));
        return AddShownResult::Refused;
    }
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    const std::filesystem::path file = dataFolder / kShowFileName;
    xml::XmlDoc doc;
    if (!std::filesystem::exists(file, error)) {
        doc.SetText(u"<root/>");
        doc.FindElement(u"root");
    } else if (doc.LoadFile(file), !doc.FindElement(u"root")) {
        // The user's list is never replaced by one that lost its items.
        base::DebugOutput(u"Show.xml: no list to add to: " + doc.ResultReport());
        return AddShownResult::Refused;
    }
    const std::vector<std::u16string> texts = ItemTexts(doc);
    if (Contains(texts, name))
        return AddShownResult::AlreadyShown;
    if (texts.size() >= size_t(kMaxShownGalleries))
        return AddShownResult::LimitReached;
    doc.EnterElement();
    while (doc.FindElement(u"item")) {
    }
    doc.AddElement(u"item", name);
    return SaveDocument(doc, file) ? AddShownResult::Added : AddShownResult::Refused;
}

} // namespace catalogue
