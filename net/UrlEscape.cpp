#include "net/UrlEscape.h"

#include "base/TextConvert.h"

namespace net {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsDelimiter(unsigned char c) {
    return std::u16string_view(u":/?#[]@!$&'()*+,;=").find(c) != std::u16string_view::npos;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendEscape(std::string& out, unsigned char byte, const char* digits) {
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}

} // namespace

std::u16string EscapeUrl(std::u16string_view url) {
    const std::string bytes = base::Utf16ToUtf8(url);
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const bool isEscape = c == '%' && i + 2 < bytes.size() && IsHexDigit(bytes[i + 1]) &&
                              IsHexDigit(bytes[i + 2]);
        if (IsUnreserved(c) || IsDelimiter(c) || isEscape)
            out += static_cast<char>(c);
        else
            AppendEscape(out, c, "0123456789abcdef");
    }
    return base::Utf8ToUtf16(out);
}

std::string EscapedUrlBytes(std::u16string_view url) {
    return base::Utf16ToUtf8(EscapeUrl(url));
}

std::string PercentEncode(std::u16string_view value) {
    const std::string bytes = base::Utf16ToUtf8(value);
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (IsUnreserved(c))
            out += byte;
        else
            AppendEscape(out, c, "0123456789ABCDEF");
    }
    return out;
}

} // namespace net
