#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Small file-system helpers shared by the transfer, package and favorites code. None throws.
namespace net {

// Deletes everything below folder, read-only items included, then the folder. An empty or missing
// path does nothing; failures of single deletions are ignored.
void DeleteTree(const std::filesystem::path& folder);

// Renames or moves a file or folder, copying and deleting when the rename crosses file systems.
// False when either path is empty, the source does not exist, or the move failed.
bool MovePath(const std::filesystem::path& source, const std::filesystem::path& destination);

// Creates the directory and every missing parent. True when it exists as a directory afterwards;
// false for an empty path or when a part of it cannot be created (for example a file is in the
// way).
bool MakeDirectories(const std::filesystem::path& path);

// The part of path after its last '/', or "" when there is no '/' at index 1 or later.
std::u16string FileNameOfPath(std::u16string_view path);

} // namespace net
