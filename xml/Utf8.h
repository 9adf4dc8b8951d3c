#pragma once

#include <string>
#include <string_view>

namespace xml {

// The lenient UTF-8 test of text files: every byte of 0x80 or above leads a sequence of one to
// three continuation bytes (each 0x80 or above), judged by its bits 0x20, 0x10 and 0x08. The walk
// stops at the end or at a zero byte. Pure ASCII and empty input pass.
bool PassesUtf8Test(std::string_view bytes);

// Decodes strictly valid UTF-8 (no overlong forms, surrogates or values above U+10FFFF) into
// `text`. Returns false, leaving `text` unspecified, at the first invalid sequence.
bool DecodeValidUtf8(std::string_view bytes, std::u16string& text);

} // namespace xml
