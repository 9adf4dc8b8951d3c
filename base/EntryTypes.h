#pragma once

#include <filesystem>

// What stands at a path, seen without following a symbolic link, and a rename that never
// replaces: the checks that keep a link from standing in for a folder the system owns.
namespace base {

// The type of the entry itself (a link is a symlink, whatever it points to); not_found when
// nothing stands there or it cannot be read.
std::filesystem::file_type TypeWithoutFollowing(const std::filesystem::path& path);

// True when path is a folder itself, not a link to one.
bool IsRealFolder(const std::filesystem::path& path);

// Renames from to `to` in one step that fails instead of replacing what stands at `to`, so an
// entry never lands on (or inside) another one.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace base
