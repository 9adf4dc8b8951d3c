#pragma once

#include <string>
#include <string_view>

// Text changes form between UTF-16 (the system's own) and UTF-8 (files, wire, paths) here and
// nowhere else; the system's ANSI code page and the other code pages live with the text files.
namespace base {

// UTF-8 bytes to UTF-16; an invalid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);

// UTF-16 to UTF-8; an unpaired surrogate becomes '?'.
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace base
