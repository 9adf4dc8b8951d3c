#pragma once

#include <cstdint>
#include <string_view>

namespace xml {

// Where an attribute stands in a start tag; offsets are relative to the tag's '<'.
struct AttributeSpan {
    bool found = false;
    bool hasEquals = false; // written with "="
    bool quoted = false;    // the value token is quoted
    int32_t valueStart = 0; // value token, quotes included; empty when no value follows
    int32_t valueLength = 0;
    int32_t insertAt = 0; // end of the last token before the closing "/", ">" or "?"
};

// Scans the start tag `tag` ('<' through '>') token by token for the first attribute whose name
// matches `name` (search-name rules). When it is not found, `insertAt` tells where a new
// attribute goes. The tag's closing '>' is never part of a token.
enum class NameCase { Sensitive, IgnoreAscii };
AttributeSpan FindAttribute(std::u16string_view tag, std::u16string_view name,
                            NameCase nameCase = NameCase::Sensitive);

// The raw value of the attribute name in tag, without its quotes (a missing closing quote is
// tolerated) and with entities not decoded; empty when the attribute is absent or has no "=".
std::u16string_view RawAttributeValue(std::u16string_view tag, std::u16string_view name,
                                      NameCase nameCase = NameCase::Sensitive);

} // namespace xml
