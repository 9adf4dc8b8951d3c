#pragma once

#include <filesystem>
#include <string>

#include <minizip/zip.h>

// Writing entries into a ZIP archive open for writing, shared by the packers.
namespace net {

// The entry name of item: its file name in the system's ANSI code page, as the peers read names
// without the UTF-8 flag.
std::string ZipEntryName(const std::filesystem::path& item);

// Opens an entry with deflate at the default level and no time, attributes, extra or comment;
// false when it cannot be opened.
bool OpenZipEntry(zipFile zip, const std::string& name);

// Writes the regular file into a new entry named name. True only when the whole file went in; a
// file that is not regular, cannot be read or shrinks while it is read gives false (the entry is
// closed with what was written).
bool AddZipFile(zipFile zip, const std::string& name, const std::filesystem::path& file);

} // namespace net
