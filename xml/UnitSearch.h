#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Searches over UTF-16 text eight units at a time where the processor allows it. The scanner
// spends most of a parse looking for a few delimiters in long runs of text, attribute values and
// comments; these loops are where that time goes.
namespace xml {

#if defined(__SSE2__)
namespace detail {

inline int FirstBit(unsigned mask) {
    return __builtin_ctz(mask);
}

// Bit 2i (and 2i+1) of the result is set when unit i of the eight at `at` equals one of the
// given units.
inline unsigned MatchMask(const char16_t* at, __m128i a) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, a)));
}
inline unsigned MatchMask(const char16_t* at, __m128i a, __m128i b) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, a), _mm_cmpeq_epi16(units, b))));
}

} // namespace detail
#endif

// Offset of the first unit equal to `c` in [from, size), or `size` when there is none.
inline int32_t FindUnit(const char16_t* data, int32_t from, int32_t size, char16_t c) {
    int32_t at = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    for (; at + 8 <= size; at += 8)
        if (const unsigned mask = detail::MatchMask(data + at, wanted))
            return at + detail::FirstBit(mask) / 2;
#endif
    while (at < size && data[at] != c)
        ++at;
    return at;
}

// Offset of the first unit equal to `a` or `b` in [from, size), or `size` when there is none.
inline int32_t FindEitherUnit(const char16_t* data, int32_t from, int32_t size, char16_t a,
                              char16_t b) {
    int32_t at = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(static_cast<short>(a));
    const __m128i second = _mm_set1_epi16(static_cast<short>(b));
    for (; at + 8 <= size; at += 8)
        if (const unsigned mask = detail::MatchMask(data + at, first, second))
            return at + detail::FirstBit(mask) / 2;
#endif
    while (at < size && data[at] != a && data[at] != b)
        ++at;
    return at;
}

// Offset of the first `c` in [from, size) that follows the unit `a`, itself following `b` when
// `b` is not 0; `size` when there is none. Comments end at "-->", CDATA sections at "]]>" and
// instructions at "?>": the whole terminator is matched in one pass instead of stopping at every
// lone `c`. The two units before `from` are read, so `from` must be at least 2.
inline int32_t FindAfterPair(const char16_t* data, int32_t from, int32_t size, char16_t c,
                             char16_t a, char16_t b) {
    int32_t at = from;
#if defined(__SSE2__)
    const __m128i last = _mm_set1_epi16(static_cast<short>(c));
    const __m128i before = _mm_set1_epi16(static_cast<short>(a));
    const __m128i first = _mm_set1_epi16(static_cast<short>(b));
    const auto load = [](const char16_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    for (; at + 8 <= size; at += 8) {
        __m128i match = _mm_and_si128(_mm_cmpeq_epi16(load(data + at), last),
                                      _mm_cmpeq_epi16(load(data + at - 1), before));
        if (b != 0)
            match = _mm_and_si128(match, _mm_cmpeq_epi16(load(data + at - 2), first));
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(match)))
            return at + detail::FirstBit(mask) / 2;
    }
#endif
    for (; at < size; ++at)
        if (data[at] == c && data[at - 1] == a && (b == 0 || data[at - 2] == b))
            return at;
    return at;
}

// Widens the leading ASCII bytes of [in, in + count) to UTF-16 at `out`; returns how many bytes
// were ASCII, stopping at the first byte of 0x80 or above. `out` must have room for `count`
// units: the units after the ASCII ones may be overwritten.
inline size_t WidenAscii(const unsigned char* in, size_t count, char16_t* out) {
    size_t done = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; done + 16 <= count; done += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done + 8),
                         _mm_unpackhi_epi8(bytes, zero));
        // A short run ends inside the sixteen bytes just widened: no byte-by-byte tail for it.
        if (const int high = _mm_movemask_epi8(bytes))
            return done + static_cast<size_t>(detail::FirstBit(static_cast<unsigned>(high)));
    }
#endif
    while (done < count && in[done] < 0x80) {
        out[done] = in[done];
        ++done;
    }
    return done;
}

} // namespace xml
