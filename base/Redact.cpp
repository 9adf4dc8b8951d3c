#include "base/Redact.h"

#include "base/TextConvert.h"

#include <cstdint>
#include <cstdio>

namespace base {

std::string RedactToken(std::u16string_view token) {
    if (token.empty())
        return "none";
    std::uint32_t hash = 2166136261u;
    for (char byte : Utf16ToUtf8(token)) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    char text[12];
    std::snprintf(text, sizeof text, "fp:%08x", hash);
    return text;
}

} // namespace base
