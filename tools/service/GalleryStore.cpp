#include "tools/service/GalleryStore.h"

#include "tools/service/PackageBuilder.h"
#include "tools/service/UrlText.h"

namespace service {

namespace {

std::string Element(const char* name, std::string_view text) {
    return std::string("<") + name + ">" + EscapeXml(text) + "</" + name + ">\r\n";
}

} // namespace

bool GalleryStore::Load(const std::filesystem::path& libraryFolder,
                        const std::filesystem::path& packageFolder) {
    m_types = ScanLibrary(libraryFolder);
    bool ok = true;
    int serial = 0;
    for (GalleryType& type : m_types) {
        for (GalleryEntry& gallery : type.galleries) {
            // Packages are named by number: gallery names need not be valid file names here.
            std::filesystem::path package = packageFolder / (std::to_string(serial++) + ".zip");
            std::error_code error;
            std::filesystem::create_directories(packageFolder, error);
            if (BuildPackage(gallery, package)) {
                gallery.package = package;
                gallery.packageSize = std::filesystem::file_size(package, error);
            } else {
                ok = false;
            }
        }
    }
    return ok;
}

std::string GalleryStore::CatalogueXml(const std::string& baseUrl) const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n";
    for (const GalleryType& type : m_types) {
        xml += "<type id=\"" + EscapeXml(type.id) + "\">\r\n";
        for (const GalleryEntry& gallery : type.galleries) {
            if (gallery.package.empty())
                continue;
            xml += "<item>\r\n";
            xml += Element("name", gallery.name);
            xml += Element("url", baseUrl + PackagePath(gallery));
            xml += Element("ver", gallery.ver);
            xml += Element("size", std::to_string(gallery.packageSize));
            xml += Element("describe", gallery.describe);
            xml += "</item>\r\n";
        }
        xml += "</type>\r\n";
    }
    return xml + "</root>\r\n";
}

std::string GalleryStore::PackagePath(const GalleryEntry& gallery) {
    return "/package/" + PercentEncode(gallery.typeId) + "/" + PercentEncode(gallery.name) + ".zip";
}

const GalleryEntry* GalleryStore::Find(const std::string& typeId, const std::string& name) const {
    for (const GalleryType& type : m_types) {
        if (type.id != typeId)
            continue;
        for (const GalleryEntry& gallery : type.galleries)
            if (gallery.name == name && !gallery.package.empty())
                return &gallery;
    }
    return nullptr;
}

} // namespace service
