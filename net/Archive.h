#pragma once

#include "net/ProgressSink.h"

#include <filesystem>

// Packing and unpacking ZIP archives (standard format, deflate).
namespace net {

enum class UnzipResult {
    Failed, // the archive could not be opened or the destination folder not made; nothing written
    Incomplete, // some entries were refused or broken; what came before stays
    Complete,
};

// Extracts archive (tried once more with ".zip" appended) into destination, creating folders as
// needed; paths are joined to destination, the working directory is never changed. Entry names
// with the UTF-8 flag are UTF-8, others GB18030. An entry that would land outside destination is
// skipped; a broken entry ends the extraction. Files get the entry's time (local DOS time) as
// modification time. Between entries posts ProgressMessage to window (may be null) with
// wParam 100 and lParam = index * 100 / count (none after the last entry).
UnzipResult UnzipToFolder(const std::filesystem::path& archive,
                          const std::filesystem::path& destination, ProgressSink* window);

// Creates (replaces) archive with the content of source. A folder's items go under the folder's
// name, joined with "//" ("Fav//a.dwg", "Fav//sub/", "Fav//sub//b.dwg"; the folder itself gets no
// entry); a file becomes one entry named after it. Names are written in GB18030 without the
// UTF-8 flag, with no time or attributes. Reports nothing; an unreadable file gives an empty entry.
void ZipPath(const std::filesystem::path& source, const std::filesystem::path& archive);

} // namespace net
