#include "catalogue/GalleryCatalogue.h"

#include "base/Diagnostics.h"
#include "base/SafeName.h"
#include "net/ServiceUrl.h"
#include "net/WebClient.h"
#include "xml/XmlDoc.h"

#include <cstdio>

namespace catalogue {
namespace {

// The item's fields in the order they are searched for: each child is looked for after the one
// found before it, so a child standing before an earlier-listed sibling is not found.
GalleryItem ReadItem(xml::XmlDoc& doc) {
    struct Field {
        std::u16string_view element;
        std::u16string GalleryItem::*member;
    };
    static constexpr Field kFields[] = {
        {u"name", &GalleryItem::name},         {u"url", &GalleryItem::url},
        {u"ver", &GalleryItem::ver},           {u"size", &GalleryItem::size},
        {u"describe", &GalleryItem::describe},
    };
    GalleryItem item;
    for (const Field& field : kFields)
        if (doc.FindChildElement(field.element))
            item.*field.member = doc.GetChildText();
    return item;
}

std::vector<GalleryItem> ReadType(xml::XmlDoc& doc) {
    std::vector<GalleryItem> items;
    while (doc.FindElement(u"item")) {
        GalleryItem item = ReadItem(doc);
        if (!base::IsSafeName(item.name)) {
            base::DebugOutput(u"catalogue: gallery name refused as a folder name: " + item.name);
            continue;
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::u16string TypeKey(int counter, std::u16string_view id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d_", counter);
    std::u16string key(digits, digits + std::char_traits<char>::length(digits));
    return key.append(id);
}

} // namespace

bool GalleryCatalogue::Build(std::u16string text) {
    xml::XmlDoc doc;
    doc.SetText(std::move(text));
    bool found = false;
    Types types;
    while (doc.FindElement(u"root")) {
        // A later "root" replaces what an earlier one gave, as each is read as a whole catalogue.
        found = true;
        types.clear();
        doc.EnterElement();
        for (int counter = 1; doc.FindElement(u"type"); ++counter) {
            const std::u16string id = doc.GetAttribute(u"id");
            doc.EnterElement();
            types[TypeKey(counter, id)] = ReadType(doc);
            doc.LeaveElement();
        }
        doc.LeaveElement();
    }
    if (!found)
        return false;
    m_types = std::move(types);
    m_loaded = true;
    return true;
}

GalleryItem GalleryCatalogue::FindGallery(std::u16string_view name) const {
    for (const auto& [key, items] : m_types)
        for (const GalleryItem& item : items)
            if (item.name == name)
                return item;
    return {};
}

bool LoadCatalogue(const std::filesystem::path& dataFolder, GalleryCatalogue& catalogue) {
    xml::XmlDoc doc;
    const std::filesystem::path file = dataFolder / kCatalogueFileName;
    if (!doc.LoadFile(file) && doc.Text().empty())
        return false;
    return catalogue.Build(doc.Text());
}

bool StoreCatalogueReply(const std::filesystem::path& dataFolder, std::u16string reply) {
    xml::XmlDoc doc;
    if (reply.empty() || !doc.SetText(std::move(reply)) || !doc.FindElement(u"root")) {
        base::DebugOutput("catalogue: the reply is not a catalogue; the stored file stays");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    std::u16string report;
    if (!doc.SaveFile(dataFolder / kCatalogueFileName, report)) {
        base::DebugOutput(u"catalogue: saving failed: " + report);
        return false;
    }
    return true;
}

bool FetchCatalogue(net::WebClient& client, std::u16string_view serviceRoot,
                    const std::filesystem::path& dataFolder) {
    std::u16string reply;
    if (!client.Post(net::ServiceUrl(serviceRoot, kCataloguePath).Text(), u"", reply))
        return false;
    return StoreCatalogueReply(dataFolder, std::move(reply));
}

bool HourlyRefreshGoesOn(int localHour, int randomPercent) {
    const bool busy = localHour == 9 || localHour == 10 || localHour == 14 || localHour == 15;
    return !busy || randomPercent < 10;
}

} // namespace catalogue
