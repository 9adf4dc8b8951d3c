#pragma once

#include "catalogue/SearchReply.h"
#include "catalogue/SearchResult.h"

#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

namespace catalogue {

// The search cache below the data folder: DataFolder/search/<gallery>/<category>/<file>, with
// the version of each gallery folder in "search/ver.ini", section "version".
inline constexpr std::u16string_view kSearchFolderName = u"search";
inline constexpr std::u16string_view kCacheVersionFile = u"ver.ini";
inline constexpr std::u16string_view kCacheVersionSection = u"version";

std::filesystem::path SearchFolder(const std::filesystem::path& dataFolder);

// Brings the cache in line with the versions of a reply, in order: a folder whose stored version
// (−1 when none) is below t is deleted with everything in it and t is stored. An equal or greater
// stored version keeps the folder. A name that could leave the cache folder, or cannot be a key
// of "ver.ini", is passed over. Safe to call from several workers at once.
void ApplyCacheVersions(const std::filesystem::path& dataFolder,
                        const std::vector<CacheVersion>& versions);

// The cached copy of a block: DataFolder/search/<gallery>/<category>/<file>. Empty when a name
// could leave its folder.
std::filesystem::path CachePath(const std::filesystem::path& dataFolder,
                                std::u16string_view gallery, std::u16string_view category,
                                std::u16string_view fileName);

// True when path lies inside the search cache folder (compared part by part, without "..").
bool IsInSearchCache(const std::filesystem::path& dataFolder, const std::filesystem::path& path);

// Local path and status of a service result: the installed gallery's file when it exists
// (Collected or Installed), else the cache path (Collected or Cached when the file is there,
// Missing when not). collected holds the paths in the favorites.
void PlaceResult(const std::filesystem::path& dataFolder,
                 const std::set<std::filesystem::path>& collected, SearchResult& result);

} // namespace catalogue
