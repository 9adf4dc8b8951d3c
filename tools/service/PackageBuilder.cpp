#include "tools/service/PackageBuilder.h"
#include "base/TextConvert.h"

#include "xml/TextCodec.h"

#include <zip.h>

#include <algorithm>
#include <fstream>

namespace service {

namespace {

constexpr unsigned long kUtf8NamesFlag = 0x800;
constexpr unsigned long kDosDirectory = 0x10;
// Drawings are small: a 4 KB window packs them about as well as the default one, and the
// compressor's state stays small enough not to be mapped and unmapped for every entry.
constexpr int kWindowBits = 12;
constexpr int kMemoryLevel = 5;

// Entry names relative to the gallery's parent folder, folders before their contents.
std::vector<std::filesystem::path> PackageEntries(const std::filesystem::path& galleryFolder) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (const auto& top : std::filesystem::directory_iterator(galleryFolder, error)) {
        if (!top.is_directory(error))
            continue;
        entries.push_back(top.path());
        for (const auto& inner : std::filesystem::recursive_directory_iterator(top.path(), error))
            entries.push_back(inner.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool AddEntry(zipFile zip, const std::string& name, const std::string* data, bool utf8Names) {
    zip_fileinfo info{};
    info.tmz_date = {0, 0, 12, 1, 0, 2024}; // 1 January 2024, 12:00
    info.external_fa = data ? 0 : kDosDirectory;
    int level = data ? Z_DEFAULT_COMPRESSION : 0;
    int method = data ? Z_DEFLATED : 0;
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                level, 0, -kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr,
                                0, 0, utf8Names ? kUtf8NamesFlag : 0, 0) != ZIP_OK)
        return false;
    bool ok = !data || data->empty() ||
              zipWriteInFileInZip(zip, data->data(), static_cast<unsigned>(data->size())) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

std::string EntryName(const std::filesystem::path& relative, bool isFolder, bool legacyNames) {
    std::string name = relative.generic_string() + (isFolder ? "/" : "");
    return legacyNames ? xml::Utf16ToAnsi(base::Utf8ToUtf16(name)) : name;
}

} // namespace

bool BuildPackage(const GalleryEntry& gallery, const std::filesystem::path& archive) {
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    std::filesystem::path base = gallery.folder.parent_path();
    bool ok = AddEntry(zip, EntryName(gallery.name, true, gallery.legacyNames), nullptr,
                       !gallery.legacyNames);
    std::error_code error;
    for (const auto& path : PackageEntries(gallery.folder)) {
        if (!ok)
            break;
        bool isFolder = std::filesystem::is_directory(path, error);
        std::string name = EntryName(path.lexically_relative(base), isFolder, gallery.legacyNames);
        if (isFolder) {
            ok = AddEntry(zip, name, nullptr, !gallery.legacyNames);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), {});
        ok = in.good() || in.eof() ? AddEntry(zip, name, &data, !gallery.legacyNames) : false;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok)
        std::filesystem::remove(archive, error);
    return ok;
}

} // namespace service
