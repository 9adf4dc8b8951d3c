#include "xml/Utf8.h"

#include "xml/UnitSearch.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace xml {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces (an invalid lead is caught when decoding).
size_t SequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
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

#if defined(__x86_64__) || defined(__i386__)
// Up to four three-byte sequences at a time: twelve bytes are checked against the pattern
// 1110xxxx 10xxxxxx 10xxxxxx, gathered into four 32-bit lanes (last byte lowest), and their bits
// put together and narrowed to four units. The leading valid sequences of a block are kept, so a
// run that ends inside a block needs no step of its own. `out` must have room for as many units
// as there are bytes left.
__attribute__((target("ssse3"))) void
DecodeThreeByteBlocks(const unsigned char*& at, const unsigned char* end, char16_t*& out) {
    const __m128i mask =
        _mm_setr_epi8(-16, -64, -64, -16, -64, -64, -16, -64, -64, -16, -64, -64, 0, 0, 0, 0);
    const __m128i pattern = _mm_setr_epi8(-32, -128, -128, -32, -128, -128, -32, -128, -128, -32,
                                          -128, -128, 0, 0, 0, 0);
    const __m128i gather = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i narrow = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const unsigned formBad = ~static_cast<unsigned>(_mm_movemask_epi8(
                                     _mm_cmpeq_epi8(_mm_and_si128(bytes, mask), pattern))) &
                                 0x0FFFu;
        const __m128i lanes = _mm_shuffle_epi8(bytes, gather);
        const __m128i cp = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(lanes, _mm_set1_epi32(0x3F)),
                         _mm_and_si128(_mm_srli_epi32(lanes, 2), _mm_set1_epi32(0xFC0))),
            _mm_and_si128(_mm_srli_epi32(lanes, 4), _mm_set1_epi32(0xF000)));
        // Overlong forms (below U+0800) and surrogates are left to the general step.
        const __m128i low = _mm_cmplt_epi32(cp, _mm_set1_epi32(0x800));
        const __m128i surrogate =
            _mm_cmpeq_epi32(_mm_and_si128(cp, _mm_set1_epi32(0xF800)), _mm_set1_epi32(0xD800));
        const unsigned valueBad =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, surrogate)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(cp, narrow));
        if ((formBad | valueBad) == 0) {
            at += 12;
            out += 4;
            continue;
        }
        const int byForm = formBad != 0 ? __builtin_ctz(formBad) / 3 : 4;
        const int byValue = valueBad != 0 ? __builtin_ctz(valueBad) / 4 : 4;
        const int whole = byForm < byValue ? byForm : byValue;
        at += 3 * whole;
        out += whole;
        return;
    }
}

// The same eight sequences at a time: the two twelve-byte groups sit in the two halves of a
// 256-bit register, where every step works half by half exactly as above.
__attribute__((target("avx2"))) void
DecodeThreeByteBlocksWide(const unsigned char*& at, const unsigned char* end, char16_t*& out) {
    const __m256i mask = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(-16, -64, -64, -16, -64, -64, -16, -64, -64, -16, -64, -64, 0, 0, 0, 0));
    const __m256i pattern = _mm256_broadcastsi128_si256(_mm_setr_epi8(
        -32, -128, -128, -32, -128, -128, -32, -128, -128, -32, -128, -128, 0, 0, 0, 0));
    const __m256i gather = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1));
    const __m256i narrow = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1));
    while (end - at >= 28) {
        const __m256i bytes = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 12)), 1);
        const __m256i form = _mm256_cmpeq_epi8(_mm256_and_si256(bytes, mask), pattern);
        const __m256i lanes = _mm256_shuffle_epi8(bytes, gather);
        const __m256i cp = _mm256_or_si256(
            _mm256_or_si256(
                _mm256_and_si256(lanes, _mm256_set1_epi32(0x3F)),
                _mm256_and_si256(_mm256_srli_epi32(lanes, 2), _mm256_set1_epi32(0xFC0))),
            _mm256_and_si256(_mm256_srli_epi32(lanes, 4), _mm256_set1_epi32(0xF000)));
        const __m256i low = _mm256_cmpgt_epi32(_mm256_set1_epi32(0x800), cp);
        const __m256i surrogate = _mm256_cmpeq_epi32(
            _mm256_and_si256(cp, _mm256_set1_epi32(0xF800)), _mm256_set1_epi32(0xD800));
        if (static_cast<unsigned>(_mm256_movemask_epi8(form)) != 0xFFFFFFFFu ||
            _mm256_movemask_epi8(_mm256_or_si256(low, surrogate)) != 0)
            return; // the narrower step takes the block apart
        const __m256i units = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(cp, narrow), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(units));
        at += 24;
        out += 8;
    }
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Chinese text is mostly three-byte sequences outside the surrogate range; they are taken in a
// tight loop, anything else goes back to the general step.
void DecodeThreeByteRun(const unsigned char*& at, const unsigned char* end, char16_t*& out) {
#if defined(__x86_64__) || defined(__i386__)
    if (HasAvx2())
        DecodeThreeByteBlocksWide(at, end, out);
    if (HasSsse3())
        DecodeThreeByteBlocks(at, end, out);
#endif
    // Two sequences at a time from one eight-byte word (bytes in little-endian order).
    constexpr uint64_t kMask = 0xC0C0F0C0C0F0ull;
    constexpr uint64_t kPattern = 0x8080E08080E0ull;
    while (end - at >= 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        if ((word & kMask) != kPattern)
            break;
        const auto first = static_cast<uint32_t>(((word & 0x0F) << 12) | ((word & 0x3F00) >> 2) |
                                                 ((word >> 16) & 0x3F));
        const auto second = static_cast<uint32_t>(((word >> 12) & 0xF000) |
                                                  ((word >> 26) & 0x0FC0) | ((word >> 40) & 0x3F));
        if (first < 0x800 || second < 0x800 || (first & 0xF800) == 0xD800 ||
            (second & 0xF800) == 0xD800)
            break;
        out[0] = static_cast<char16_t>(first);
        out[1] = static_cast<char16_t>(second);
        out += 2;
        at += 6;
    }
    while (end - at >= 3 && (at[0] & 0xF0) == 0xE0 && IsContinuation(at[1]) &&
           IsContinuation(at[2])) {
        const uint32_t cp = ((at[0] & 0x0Fu) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
            return;
        *out++ = static_cast<char16_t>(cp);
        at += 3;
    }
}

// Decodes [at, end) into `out`; false at the first invalid or unfinished sequence, with `at`
// left there.
bool DecodeRun(const unsigned char*& at, const unsigned char* end, char16_t*& out) {
    while (at < end) {
        if (*at < 0x80) {
            const size_t ascii = WidenAscii(at, static_cast<size_t>(end - at), out);
            at += ascii;
            out += ascii;
            continue;
        }
        DecodeThreeByteRun(at, end, out);
        if (at < end && *at >= 0x80 && !DecodeSequence(at, end, out))
            return false;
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
        for (int i = 0; i < follow; ++i)
            if (*at++ < 0x80)
                return false;
    }
    return true;
}

bool DecodeValidUtf8(std::string_view bytes, std::u16string& text) {
    text.resize(bytes.size());
    const unsigned char* at = reinterpret_cast<const unsigned char*>(bytes.data());
    char16_t* out = text.data();
    if (!DecodeRun(at, at + bytes.size(), out))
        return false;
    text.resize(static_cast<size_t>(out - text.data()));
    return true;
}

bool Utf8Stream::Append(std::string_view piece, std::u16string& text) {
    if (m_pendingLength != 0 && !AppendPending(piece, text))
        return false;
    if (m_pendingLength != 0 || piece.empty())
        return true;
    // A sequence cut at the end of the piece waits for the rest.
    size_t whole = piece.size();
    for (size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
        const auto c = static_cast<unsigned char>(piece[piece.size() - back]);
        if (IsContinuation(c))
            continue;
        if (c >= 0xC0 && back < SequenceLength(c))
            whole = piece.size() - back;
        break;
    }
    m_pendingLength = piece.size() - whole;
    std::memcpy(m_pending, piece.data() + whole, m_pendingLength);
    return AppendWhole(piece.substr(0, whole), text);
}

bool Utf8Stream::AppendPending(std::string_view& piece, std::u16string& text) {
    const size_t need = SequenceLength(m_pending[0]);
    while (m_pendingLength < need && !piece.empty()) {
        m_pending[m_pendingLength++] = static_cast<unsigned char>(piece.front());
        piece.remove_prefix(1);
    }
    if (m_pendingLength < need)
        return true;
    m_pendingLength = 0;
    return AppendWhole(std::string_view(reinterpret_cast<const char*>(m_pending), need), text);
}

// Decodes straight into the text's room: a piece's units never outnumber its bytes, so room for
// as many units as bytes is claimed and the text is then cut to the units decoded. When a
// sequence is invalid the units before it stay, and the caller drops the text.
bool Utf8Stream::AppendWhole(std::string_view whole, std::u16string& text) {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(whole.data());
    const unsigned char* end = at + whole.size();
    bool ok = true;
    const size_t before = text.size();
    text.resize_and_overwrite(before + whole.size(), [&](char16_t* data, size_t) {
        char16_t* out = data + before;
        ok = DecodeRun(at, end, out);
        return static_cast<size_t>(out - data);
    });
    return ok;
}

} // namespace xml
