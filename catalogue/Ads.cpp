#include "catalogue/Ads.h"

#include "base/Diagnostics.h"
#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "base/SafeName.h"
#include "base/TextConvert.h"
#include "base/TextNumbers.h"
#include "net/ServiceUrl.h"
#include "net/WebClient.h"
#include "xml/Entities.h"
#include "xml/XmlDoc.h"

#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace catalogue {
namespace {

// ad.xml is UTF-8 with a byte-order mark and ends each line with a lone carriage return, the
// form that earlier readers of the file were written against.
constexpr std::string_view kMark = "\xEF\xBB\xBF";
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r";
constexpr std::string_view kTail = "</root>\r";

std::filesystem::path PicturePath(const std::filesystem::path& folder, std::u16string_view key) {
    return folder / (base::Utf16ToUtf8(key) + ".png");
}

// One "item" of ad.xml or of a reply, with its gallery name (the element's text).
struct AdEntry {
    std::u16string key;
    AdItem item;
};

// The items of the first "root" of doc, in document order; nothing without a "root". Items
// whose gallery name could become a path outside the advertisement folder are skipped.
std::optional<std::vector<AdEntry>> ReadItems(xml::XmlDoc& doc) {
    if (!doc.FindElement(u"root"))
        return std::nullopt;
    std::vector<AdEntry> entries;
    if (!doc.EnterElement())
        return entries;
    while (doc.FindElement(u"item")) {
        AdEntry entry;
        entry.key = doc.GetElementText();
        if (!base::IsSafeName(entry.key)) {
            base::DebugOutput(u"ad: gallery name refused as a file name: " + entry.key);
            continue;
        }
        entry.item.on = doc.GetAttribute(u"on") == u"1";
        entry.item.name = doc.GetAttribute(u"name");
        entry.item.url = doc.GetAttribute(u"url");
        entry.item.target = doc.GetAttribute(u"target");
        entry.item.ver = doc.GetAttribute(u"ver");
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The picture stays when the reply's version is not below the stored one and the address is the
// same; otherwise it is deleted and fetched again. A failed download leaves the record without a
// picture.
void RefreshPicture(net::WebClient& client, const std::filesystem::path& png, const AdItem* stored,
                    AdItem& item) {
    if (base::IsRegularFile(png)) {
        const bool keep = stored &&
                          base::LeadingInteger(item.ver) >= base::LeadingInteger(stored->ver) &&
                          item.url == stored->url;
        if (keep) {
            item.picture = png;
            return;
        }
        std::error_code error;
        std::filesystem::remove(png, error);
    }
    if (client.DownloadFile(item.url, png, nullptr, net::kStoredStack, 0, nullptr))
        item.picture = png;
    else
        base::DebugOutput(u"ad: picture not downloaded: " + item.url);
}

std::string Escaped(std::u16string_view value, xml::EncodeMode mode) {
    return base::Utf16ToUtf8(xml::EncodeEntities(value, mode));
}

std::string FileBytes(const AdBoard::Map& map) {
    std::string bytes(kMark);
    bytes += kHead;
    for (const auto& [key, item] : map) {
        if (!item.on)
            continue;
        constexpr auto kAttribute = xml::EncodeMode::Attribute;
        bytes += "<item on=\"1\" name=\"" + Escaped(item.name, kAttribute);
        bytes += "\" url=\"" + Escaped(item.url, kAttribute);
        bytes += "\" target=\"" + Escaped(item.target, kAttribute);
        bytes += "\" ver=\"" + Escaped(item.ver, kAttribute);
        bytes += "\" >" + Escaped(key, xml::EncodeMode::Text) + "</item>\r";
    }
    bytes += kTail;
    return bytes;
}

} // namespace

std::optional<AdItem> AdBoard::Find(std::u16string_view gallery) const {
    std::lock_guard lock(m_lock);
    auto found = m_map.find(std::u16string(gallery));
    if (found == m_map.end())
        return std::nullopt;
    return found->second;
}

bool AdBoard::IsActive(std::u16string_view gallery) const {
    std::lock_guard lock(m_lock);
    auto found = m_map.find(std::u16string(gallery));
    return found != m_map.end() && found->second.on;
}

AdBoard::Map AdBoard::Snapshot() const {
    std::lock_guard lock(m_lock);
    return m_map;
}

void AdBoard::Replace(Map map) {
    std::lock_guard lock(m_lock);
    m_map = std::move(map);
    ++m_generation;
}

std::uint64_t AdBoard::Generation() const {
    std::lock_guard lock(m_lock);
    return m_generation;
}

std::filesystem::path AdFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / kAdFolderName;
}

bool LoadAds(const std::filesystem::path& dataFolder, AdBoard& board) {
    const std::filesystem::path folder = AdFolder(dataFolder);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        return false;
    }
    xml::XmlDoc doc;
    if (!doc.LoadFile(folder / kAdFileName))
        return false;
    std::optional<std::vector<AdEntry>> entries = ReadItems(doc);
    if (!entries)
        return false;
    AdBoard::Map map = board.Snapshot();
    for (AdEntry& entry : *entries) {
        const std::filesystem::path png = PicturePath(folder, entry.key);
        if (base::IsRegularFile(png))
            entry.item.picture = png;
        map[entry.key] = std::move(entry.item);
    }
    board.Replace(std::move(map));
    return true;
}

bool FetchAds(net::WebClient& client, std::u16string_view serviceRoot,
              const std::filesystem::path& dataFolder, AdBoard& board) {
    const std::u16string url = net::ServiceUrl(serviceRoot, kAdRequestPath)
                                   .Add(u"type", kAdRequestType)
                                   .Add(u"img_type", kAdRequestImageType)
                                   .Text();
    std::u16string reply;
    if (!client.Post(url, u"", reply)) {
        base::DebugOutput("ad: request failed; the stored advertisements stay");
        return false;
    }
    xml::XmlDoc doc;
    std::optional<std::vector<AdEntry>> entries;
    if (doc.SetText(reply))
        entries = ReadItems(doc);
    if (!entries) {
        base::DebugOutput("ad: the reply is not an advertisement list; nothing changes");
        return false;
    }

    // The fetch is the only writer of the board, so the copy taken here stays current while the
    // pictures download without the lock held.
    AdBoard::Map map = board.Snapshot();
    for (auto& [key, item] : map)
        if (reply.find(key) == std::u16string::npos)
            item.on = false;

    const std::filesystem::path folder = AdFolder(dataFolder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const AdBoard::Map stored = map;
    for (AdEntry& entry : *entries) {
        auto found = stored.find(entry.key);
        RefreshPicture(client, PicturePath(folder, entry.key),
                       found == stored.end() ? nullptr : &found->second, entry.item);
        map[entry.key] = std::move(entry.item);
    }
    board.Replace(std::move(map));
    return true;
}

bool SaveAds(const std::filesystem::path& dataFolder, const AdBoard& board) {
    const std::filesystem::path folder = AdFolder(dataFolder);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    base::ReplacingFile out;
    int error = out.Create(folder / kAdFileName);
    if (error == 0)
        error = out.Write(FileBytes(board.Snapshot()));
    if (error == 0)
        error = out.Commit();
    if (error == 0)
        return true;
    base::DebugOutput("ad.xml: saving failed: " + std::string(std::strerror(error)));
    return false;
}

bool IsAdTileShown(std::size_t shownCount, bool firstIsPlaceholder) {
    return shownCount >= 2 && firstIsPlaceholder;
}

bool GetAdItem(const AdBoard& board, std::u16string_view gallery, std::size_t shownCount,
               bool firstIsPlaceholder, AdItem& item) {
    if (!IsAdTileShown(shownCount, firstIsPlaceholder))
        return false;
    item = board.Find(gallery).value_or(AdItem{});
    return true;
}

} // namespace catalogue
