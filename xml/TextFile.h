#pragma once

#include "xml/FileFlags.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace xml {

// Reads a whole text file into UTF-16: a byte-order mark decides the encoding, else a declared
// charset, else UTF-8 for a file starting with '<' or passing the UTF-8 test, else the system's
// ANSI code page. `flags` comes back with the mark bit of the file; `report` becomes the report
// of this read. False (text empty, "file_error" entry) when the file cannot be opened or read.
bool LoadTextFile(const std::filesystem::path& path, std::u16string& text, std::u16string& report,
                  FileFlags& flags);

// Writes `text` as a whole: with the mark of `flags` (which fixes the encoding) or else in the
// charset the text declares, UTF-8 when it declares none. The file is written beside the target
// and renamed over it, so a failure leaves the old file. False with a "file_error" entry on
// failure.
bool SaveTextFile(const std::filesystem::path& path, std::u16string_view text,
                  std::u16string& report, FileFlags& flags);

} // namespace xml
