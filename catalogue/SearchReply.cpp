#include "catalogue/SearchReply.h"

#include "base/SafeName.h"
#include "base/TextNumbers.h"
#include "net/UrlEscape.h"
#include "xml/XmlDoc.h"

namespace catalogue {

std::u16string SearchUrl(std::u16string_view serviceRoot, std::u16string_view text) {
    const std::string escaped = net::PercentEncode(text); // ASCII only
    return std::u16string(serviceRoot) + u"/gallery/search_gallery2?search_content=" +
           std::u16string(escaped.begin(), escaped.end()) + u"&excepts=";
}

SearchReply ReadSearchReply(std::u16string text) {
    SearchReply reply;
    if (text.empty())
        return reply;
    xml::XmlDoc doc;
    if (!doc.SetText(std::move(text)))
        return reply;
    reply.ok = true;
    if (!doc.FindElement(u"root"))
        return reply;
    reply.prefetch = doc.GetAttribute(u"nom") != u"0";
    doc.EnterElement();
    while (doc.FindElement(u"ver")) {
        CacheVersion version{doc.GetElementText(), base::LeadingInt32(doc.GetAttribute(u"t"))};
        if (!base::IsSafeName(version.name)) {
            ++reply.refused;
            continue;
        }
        reply.versions.push_back(std::move(version));
    }
    // The search goes on from the last "ver": an "item" before it is not read.
    while (doc.FindElement(u"item")) {
        ReplyItem item{doc.GetAttribute(u"filename"), doc.GetAttribute(u"classify"),
                       doc.GetAttribute(u"subclass"), doc.GetAttribute(u"download_url"),
                       base::LeadingInt32(doc.GetAttribute(u"size"))};
        if (!base::IsSafeName(item.fileName) || !base::IsSafeName(item.gallery) ||
            !base::IsSafeName(item.category)) {
            ++reply.refused;
            continue;
        }
        reply.items.push_back(std::move(item));
    }
    return reply;
}

} // namespace catalogue
