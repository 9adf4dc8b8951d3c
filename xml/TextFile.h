#pragma once

#include "xml/FileFlags.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace xml {

// Told about a text file's text while it is read, so that it can be used as it arrives.
class TextListener {
public:
    virtual ~TextListener() = default;
    // The text has grown at its end. What it held before stays as it was, in the same place,
    // unless Restart comes.
    virtual void Grown(const std::u16string& text) = 0;
    // The text told so far is void: the file is decoded again as a whole (it was not the
    // encoding it claimed to be).
    virtual void Restart() = 0;
};

// Reads a whole text file into UTF-16: a byte-order mark decides the encoding, else a declared
// charset, else UTF-8 for a file starting with '<' or passing the UTF-8 test, else the system's
// ANSI code page. `flags` comes back with the mark bit of the file; `report` becomes the report
// of this read. False (text empty, "file_error" entry) when the file cannot be opened or read.
// `listener`, when given, hears of UTF-8 and UTF-16 text while it is decoded.
bool LoadTextFile(const std::filesystem::path& path, std::u16string& text, std::u16string& report,
                  FileFlags& flags, TextListener* listener = nullptr);

// Writes `text` as a whole: with the mark of `flags` (which fixes the encoding) or else in the
// charset the text declares, UTF-8 when it declares none. The file is written beside the target
// and renamed over it, so a failure leaves the old file. False with a "file_error" entry on
// failure.
bool SaveTextFile(const std::filesystem::path& path, std::u16string_view text,
                  std::u16string& report, FileFlags& flags);

} // namespace xml
