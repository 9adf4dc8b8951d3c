#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace catalogue {

// Folder listings of the library tree. Both return full paths sorted by the Chinese collation
// (digits, then Latin, then Han in phonetic order), stable for paths that collate equal. Entries
// whose name is not valid UTF-8 are left out: they could not be named again as they were listed.
// Links are followed. Empty when the folder cannot be read.

// An entry of a listing: its full path and its name as text.
struct ListedEntry {
    std::filesystem::path path;
    std::u16string name;
};

enum class EntryKind { Folder, DwgFile };

// The sub-folders (Folder) or the regular ".dwg" files (DwgFile) of folder, with their names.
std::vector<ListedEntry> ListEntries(const std::filesystem::path& folder, EntryKind kind);

// The sub-folders of folder.
std::vector<std::filesystem::path> ListSubFolders(const std::filesystem::path& folder);

// The regular files of folder whose name ends in ".dwg" in any case ("A.DWG" is one, "A.dwgx" is
// not); a named pipe, socket or device so named is left out.
std::vector<std::filesystem::path> ListDwgFiles(const std::filesystem::path& folder);

} // namespace catalogue
