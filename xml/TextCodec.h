#pragma once

#include <string>
#include <string_view>

// The one place where text changes form between UTF-16 (the system's own), UTF-8 (files and
// wire) and the system's ANSI code page (GB18030, for bytes that meet legacy peers).
namespace xml {

// UTF-8 bytes to UTF-16; an invalid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);

// UTF-16 to UTF-8; an unpaired surrogate becomes '?'.
std::string Utf16ToUtf8(std::u16string_view text);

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
