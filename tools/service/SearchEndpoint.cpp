#include "tools/service/SearchEndpoint.h"

#include "base/SafeName.h"
#include "tools/service/UrlText.h"

#include <algorithm>
#include <cctype>

namespace service {

namespace {

std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder,
                                                 bool folders) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory(error) == folders)
            entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsDrawing(const std::filesystem::path& file) {
    return Lower(file.extension().string()) == ".dwg";
}

struct Hit {
    std::string subCategory, fileName;
    uintmax_t size = 0;
};

// The drawings of a gallery whose title holds the (lower-case) text, in folder and name order.
std::vector<Hit> GalleryHits(const GalleryEntry& gallery, const std::string& lowerText) {
    std::vector<Hit> hits;
    for (const auto& sub : SortedEntries(gallery.folder, true)) {
        for (const auto& file : SortedEntries(sub, false)) {
            if (!IsDrawing(file) ||
                Lower(file.stem().string()).find(lowerText) == std::string::npos)
                continue;
            std::error_code error;
            hits.push_back({sub.filename().string(), file.filename().string(),
                            std::filesystem::file_size(file, error)});
        }
    }
    return hits;
}

std::string Attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + EscapeXml(value) + "\"";
}

} // namespace

std::string BlockPath(const GalleryEntry& gallery, std::string_view subCategory,
                      std::string_view fileName) {
    return "/block/" + PercentEncode(gallery.typeId) + "/" + PercentEncode(gallery.name) + "/" +
           PercentEncode(subCategory) + "/" + PercentEncode(fileName);
}

std::string SearchReplyXml(const GalleryStore& galleries, std::string_view text,
                           const std::string& baseUrl) {
    std::string vers, items;
    const std::string lowerText = Lower(text);
    for (const GalleryType& type : galleries.Types()) {
        for (const GalleryEntry& gallery : type.galleries) {
            if (lowerText.empty())
                break;
            std::vector<Hit> hits = GalleryHits(gallery, lowerText);
            if (hits.empty())
                continue;
            vers +=
                "<ver" + Attribute("t", gallery.ver) + ">" + EscapeXml(gallery.name) + "</ver>\r\n";
            for (const Hit& hit : hits) {
                items += "<item" + Attribute("filename", hit.fileName) +
                         Attribute("classify", gallery.name) +
                         Attribute("subclass", hit.subCategory) +
                         Attribute("download_url",
                                   baseUrl + BlockPath(gallery, hit.subCategory, hit.fileName)) +
                         Attribute("size", std::to_string(hit.size)) + "/>\r\n";
            }
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root nom=\"1\">\r\n" + vers + items +
           "</root>\r\n";
}

std::filesystem::path FindBlock(const GalleryStore& galleries, const std::string& typeId,
                                const std::string& gallery, const std::string& subCategory,
                                const std::string& fileName) {
    if (!base::IsSafeName(subCategory) || !base::IsSafeName(fileName))
        return {};
    for (const GalleryType& type : galleries.Types()) {
        if (type.id != typeId)
            continue;
        for (const GalleryEntry& entry : type.galleries) {
            if (entry.name != gallery)
                continue;
            std::filesystem::path file = entry.folder / subCategory / fileName;
            std::error_code error;
            return std::filesystem::is_regular_file(file, error) && IsDrawing(file)
                       ? file
                       : std::filesystem::path();
        }
    }
    return {};
}

} // namespace service
