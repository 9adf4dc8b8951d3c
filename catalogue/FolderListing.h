#pragma once

#include <filesystem>
#include <vector>

namespace catalogue {

// Folder listings of the library tree. Both return full paths sorted by the Chinese collation
// (digits, then Latin, then Han in phonetic order), stable for paths that collate equal. Entries
// whose name is not valid UTF-8 are left out: they could not be named again as they were listed.
// Empty when the folder cannot be read.

// The sub-folders of folder.
std::vector<std::filesystem::path> ListSubFolders(const std::filesystem::path& folder);

// The files of folder whose name ends in ".dwg" in any case ("A.DWG" is one, "A.dwgx" is not).
std::vector<std::filesystem::path> ListDwgFiles(const std::filesystem::path& folder);

// Sorts paths in place by the collation above.
void SortByCollation(std::vector<std::filesystem::path>& paths);

} // namespace catalogue
