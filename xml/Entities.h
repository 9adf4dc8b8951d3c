#pragma once

#include <string>
#include <string_view>

namespace xml {

enum class EncodeMode {
    Text,      // escapes < & >
    Attribute, // escapes < & > and both quote kinds
};

// Escapes markup characters; every '&' is escaped, even one that begins a reference.
std::u16string EncodeEntities(std::u16string_view text, EncodeMode mode);

// Replaces character references (&name; &#65; &#x41;) by their characters. A reference that is
// unknown, too long, not ended by ';' or not a valid code point is copied as written.
std::u16string DecodeEntities(std::u16string_view text);

} // namespace xml
