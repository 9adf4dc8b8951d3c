#pragma once

#include "catalogue/LibraryNode.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace catalogue {

// The file keeps at most this many entries, the most recent; the list in memory has no limit.
inline constexpr size_t kMaxRecentlySaved = 500;

// Puts a block at the front of the recently used list (the root's files) unless a file node of
// the root already has exactly this path; such an entry keeps its place.
void AddRecentlyUsed(LibraryNode& root, std::u16string name, std::filesystem::path path,
                     std::u16string description);

// Takes the entry with exactly this path out of the list (a block whose file went away); false
// when there is none.
bool RemoveRecentlyUsed(LibraryNode& root, const std::filesystem::path& path);

// Rewrites "RecentlyUse.xml" in the data folder with the first 500 entries of the list, most
// recent first. Nothing is written, and false returned, when the file does not exist or cannot
// be replaced; a failed write leaves the old file as it was.
bool SaveRecentlyUsed(const std::filesystem::path& dataFolder, const LibraryNode& root);

// Creates an empty "RecentlyUse.xml" in the data folder when there is none, so that the list is
// kept from the first run on. True when the file exists afterwards; an existing file is left
// untouched.
bool EnsureRecentlyUsedFile(const std::filesystem::path& dataFolder);

} // namespace catalogue
