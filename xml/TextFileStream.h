#pragma once

#include "xml/FileReader.h"
#include "xml/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reading the body of a text file piece by piece straight into its UTF-16 text. A large file is
// never held twice: no byte copy of the whole file is made, and the text is written once.
namespace xml::textfile {

// Result of a streamed read besides the error number.
struct StreamResult {
    int error = 0;        // 0, or the error number of the read
    bool invalid = false; // the bytes are not valid UTF-8 (nothing usable was produced)
    size_t zeros = 0;     // zero bytes or units dropped
};

// Reads `count` bytes from `offset` as UTF-8 into `text`, dropping zero bytes.
// The listener, when given, hears of every piece.
StreamResult ReadUtf8(const FileReader& file, uint64_t offset, size_t count, std::u16string& text,
                      TextListener* listener);

// Reads `count` bytes from `offset` as UTF-16 units into `text` (an odd last byte is read but
// dropped), dropping zero units and swapping the bytes of each unit when `bigEndian`.
StreamResult ReadUtf16(const FileReader& file, uint64_t offset, size_t count, bool bigEndian,
                       std::u16string& text, TextListener* listener);

} // namespace xml::textfile
