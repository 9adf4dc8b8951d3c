#include "tools/service/LibraryScanner.h"

#include <algorithm>
#include <fstream>

namespace service {

namespace {

std::vector<std::filesystem::path> SubFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory(error))
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::string ReadSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(
               text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool TypeBefore(const GalleryType& a, const GalleryType& b) {
    bool numberA = IsNumber(a.id);
    bool numberB = IsNumber(b.id);
    if (numberA != numberB)
        return numberA;
    return numberA ? std::stol(a.id) < std::stol(b.id) : a.id < b.id;
}

GalleryEntry ReadGallery(const std::string& typeId, const std::filesystem::path& folder) {
    GalleryEntry gallery;
    gallery.typeId = typeId;
    gallery.name = folder.filename().string();
    gallery.folder = folder;
    gallery.describe = ReadSmallFile(folder / kDescribeFile);
    gallery.ver = ReadSmallFile(folder / kVersionFile);
    if (gallery.ver.empty())
        gallery.ver.assign(1, '1');
    std::error_code error;
    gallery.legacyNames = std::filesystem::exists(folder / kLegacyNamesMarker, error);
    return gallery;
}

} // namespace

std::vector<GalleryType> ScanLibrary(const std::filesystem::path& folder) {
    std::vector<GalleryType> types;
    for (const auto& typeFolder : SubFolders(folder)) {
        GalleryType type{typeFolder.filename().string(), {}};
        for (const auto& galleryFolder : SubFolders(typeFolder))
            type.galleries.push_back(ReadGallery(type.id, galleryFolder));
        types.push_back(std::move(type));
    }
    std::stable_sort(types.begin(), types.end(), TypeBefore);
    return types;
}

} // namespace service
