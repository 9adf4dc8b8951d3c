#include "xml/Entities.h"

#include "xml/EntityTable.h"
#include "xml/TextChars.h"

#include <cstdlib>

namespace xml {
namespace {

constexpr size_t kMaxReferenceUnits = 9;

// Reads a character reference body (the units between '&' and ';'): "#x41", "#65" or a name
// (looked up ignoring case). Numbers follow the C library's string-to-integer rules. Returns 0 when
// the reference names no character.
uint32_t ReferenceValue(std::u16string_view body) {
    if (body.empty() || body[0] != u'#')
        return EntityTable::Instance().Lookup(body);
    char digits[kMaxReferenceUnits + 1] = {};
    const bool hex = body.size() > 1 && LowerAscii(body[1]) == u'x';
    const std::u16string_view number = body.substr(hex ? 2 : 1);
    for (size_t i = 0; i < number.size(); ++i)
        digits[i] = static_cast<char>(number[i]);
    const long value = std::strtol(digits, nullptr, hex ? 16 : 10);
    // A value that is no code point cannot be written as a character.
    return value > 0 && value <= 0x10FFFF ? static_cast<uint32_t>(value) : 0;
}

void AppendCodePoint(std::u16string& out, uint32_t codePoint) {
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
        out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        out += static_cast<char16_t>(codePoint);
    }
}

} // namespace

std::u16string EncodeEntities(std::u16string_view text, EncodeMode mode) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 10 + 7);
    const bool attribute = mode == EncodeMode::Attribute;
    for (char16_t c : text) {
        switch (c) {
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'&':
            out += u"&amp;";
            break;
        case u'"':
            attribute ? out += u"&quot;" : out += c;
            break;
        case u'\'':
            attribute ? out += u"&apos;" : out += c;
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::u16string DecodeEntities(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t amp = text.find(u'&', at);
        if (amp == std::u16string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, amp - at));
        char16_t body[kMaxReferenceUnits];
        size_t length = 0;
        size_t next = amp + 1;
        while (length < kMaxReferenceUnits && next < text.size() && text[next] < 128 &&
               text[next] != u';')
            body[length++] = text[next++];
        const uint32_t value = next < text.size() && text[next] == u';'
                                   ? ReferenceValue(std::u16string_view(body, length))
                                   : 0;
        if (value == 0) {
            out += u'&';
            at = amp + 1;
            continue;
        }
        AppendCodePoint(out, value);
        at = next + 1;
    }
    return out;
}

} // namespace xml
