#include "xml/Utf8.h"

#include <cstdint>
#include <cstring>

namespace xml {
namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one multi-byte sequence at `at`, advancing `at` and `out`; false when it is invalid.
bool DecodeSequence(const unsigned char*& at, const unsigned char* end, char16_t*& out) {
    const unsigned char lead = *at;
    uint32_t cp;
    int follow;
    if (lead >= 0xC2 && lead <= 0xDF) {
        cp = lead & 0x1F;
        follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        cp = lead & 0x0F;
        follow = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        cp = lead & 0x07;
        follow = 3;
    } else {
        return false;
    }
    if (end - at <= follow)
        return false;
    for (int i = 1; i <= follow; ++i) {
        if (!IsContinuation(at[i]))
            return false;
        cp = (cp << 6) | (at[i] & 0x3F);
    }
    static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[follow] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    at += follow + 1;
    if (cp >= 0x10000) {
        *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        *out++ = static_cast<char16_t>(cp);
    }
    return true;
}

} // namespace

bool PassesUtf8Test(std::string_view bytes) {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = at + bytes.size();
    while (at < end) {
        const unsigned char lead = *at++;
        if (lead == 0)
            return true;
        if (lead < 0x80)
            continue;
        const int follow = !(lead & 0x20) ? 1 : !(lead & 0x10) ? 2 : !(lead & 0x08) ? 3 : -1;
        if (follow < 0 || end - at < follow)
            return false;
        for (int i = 0; i < follow; ++i) {
            if (*at++ < 0x80)
                return false;
        }
    }
    return true;
}

bool DecodeValidUtf8(std::string_view bytes, std::u16string& text) {
    text.resize(bytes.size());
    const unsigned char* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = at + bytes.size();
    char16_t* out = text.data();
    while (at < end) {
        // Runs of ASCII are copied eight bytes at a time.
        uint64_t word;
        if (end - at >= 8 && (std::memcpy(&word, at, 8), (word & kHighBits) == 0)) {
            for (int i = 0; i < 8; ++i)
                out[i] = at[i];
            at += 8;
            out += 8;
        } else if (*at < 0x80) {
            *out++ = *at++;
        } else if (!DecodeSequence(at, end, out)) {
            return false;
        }
    }
    text.resize(out - text.data());
    return true;
}

} // namespace xml
