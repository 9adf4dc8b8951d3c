#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// The hidden temporary files that a writer killed mid-write leaves beside its target (the names
// TempPathBeside makes). A writer deletes or renames its own temporary file, so one found while no
// writer runs is a leftover and nothing else will ever take it away.
namespace base {

// True for a temporary file's name: '.', a non-empty name, '.', then exactly sixteen lower-case
// hexadecimal digits (".Show.xml.0123456789abcdef").
bool IsLeftoverTemporaryName(std::string_view name);

// Deletes the regular files in folder whose names are temporary files' names, and, `levels`
// sub-folder levels down, in its sub-folders (0: folder only). Links are never followed: a link
// with such a name stays, and so does what it points to, and a linked sub-folder is not entered;
// the folder itself may be reached through a link. The count of files deleted; 0 when no folder
// is given or it is missing or cannot be read.
size_t SweepLeftoverTemporaries(const std::filesystem::path& folder, int levels = 0);

// The same sweep of the file's folder, limited to the temporary files made for that file, for a
// folder that other programs write too.
size_t SweepLeftoverTemporariesOf(const std::filesystem::path& file);

} // namespace base
