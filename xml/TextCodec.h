#pragma once

#include <string>
#include <string_view>

// Text in the system's ANSI code page (GB18030, for bytes that meet legacy peers) and the other
// code pages of the text files. UTF-8 and UTF-16 change form in base/TextConvert.h.
namespace xml {

// Bytes in the system's ANSI code page to UTF-16.
std::u16string AnsiToUtf16(std::string_view bytes);

// UTF-16 to the system's ANSI code page; a character it cannot hold becomes '?' and sets *lossy.
std::string Utf16ToAnsi(std::u16string_view text, bool* lossy = nullptr);

// Converts between UTF-16 and a named ICU converter ("gb18030", "windows-1252", ...).
// Returns false when the converter does not exist.
bool DecodeWith(const char* converterName, std::string_view bytes, std::u16string& text);
bool EncodeWith(const char* converterName, std::u16string_view text, std::string& bytes,
                bool* lossy = nullptr);

} // namespace xml
