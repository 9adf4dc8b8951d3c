#pragma once

#include "xml/FileFlags.h"

#include <cstddef>
#include <string>
#include <string_view>

// Pieces shared by reading and writing text files.
namespace xml::textfile {

struct ByteOrderMark {
    std::string_view bytes;
    std::u16string_view encoding;
    FileFlags bit;
};

// Tried in this order.
constexpr ByteOrderMark kMarks[] = {
    {"\xEF\xBB\xBF", u"UTF-8", kBomUtf8},
    {"\xFF\xFE", u"UTF-16LE", kBomUtf16Le},
    {"\xFE\xFF", u"UTF-16BE", kBomUtf16Be},
};

constexpr FileFlags kMarkBits = kBomUtf8 | kBomUtf16Le | kBomUtf16Be;

// Appends «<file_error msg="..." n="..."/>» for the error number.
void ReportFileError(std::u16string& report, int error);

void SwapBytes(std::u16string& units);
void SwapBytes(char16_t* units, size_t count);

} // namespace xml::textfile
