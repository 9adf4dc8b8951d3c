#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace service {

// Files a gallery folder may hold beside its sub-category folders; they stay out of the package.
inline constexpr const char* kDescribeFile = "describe.txt"; // the description, UTF-8
inline constexpr const char* kVersionFile = "ver.txt";       // the package version, "1" if absent
inline constexpr const char* kLegacyNamesMarker = "gb18030-names"; // package names in GB18030

struct GalleryEntry {
    std::string typeId;
    std::string name; // UTF-8, the gallery folder's name
    std::string describe;
    std::string ver;
    std::filesystem::path folder;
    bool legacyNames = false;      // package entry names in GB18030 without the UTF-8 flag
    std::filesystem::path package; // set once the package is built
    uint64_t packageSize = 0;
};

struct GalleryType {
    std::string id;
    std::vector<GalleryEntry> galleries;
};

// Reads a library folder: one folder per gallery type, named by the type's id (numeric ids in
// numeric order first, then the others by name), each holding one folder per gallery (by name),
// whose sub-folders are the sub-categories with their drawings. Files directly in the library or
// type folders are ignored. An unreadable or empty folder gives no types.
std::vector<GalleryType> ScanLibrary(const std::filesystem::path& folder);

} // namespace service
