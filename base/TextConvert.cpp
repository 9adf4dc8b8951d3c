#include "base/TextConvert.h"

#include <unicode/ustring.h>

#include <climits>

namespace base {

namespace {

// The ICU string functions take int32 lengths; a longer text is converted in pieces cut where no
// character is split.
constexpr std::size_t kPiece = std::size_t(1) << 30;

std::size_t Utf8PieceEnd(std::string_view bytes, std::size_t from) {
    std::size_t end = from + kPiece;
    if (end >= bytes.size())
        return bytes.size();
    while (end > from && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

std::size_t Utf16PieceEnd(std::u16string_view text, std::size_t from) {
    std::size_t end = from + kPiece;
    if (end >= text.size())
        return text.size();
    if (text[end] >= 0xDC00 && text[end] <= 0xDFFF)
        --end;
    return end;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view bytes) {
    std::u16string text;
    for (std::size_t from = 0; from < bytes.size();) {
        std::size_t end = Utf8PieceEnd(bytes, from);
        std::string_view piece = bytes.substr(from, end - from);
        // A UTF-8 sequence never gives more UTF-16 units than it has bytes.
        std::size_t start = text.size();
        text.resize(start + piece.size());
        int32_t written = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data() + start), int32_t(piece.size()),
                             &written, piece.data(), int32_t(piece.size()), 0xFFFD, nullptr,
                             &status);
        text.resize(U_SUCCESS(status) ? start + std::size_t(written) : start);
        from = end;
    }
    return text;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = Utf16PieceEnd(text, from);
        std::u16string_view piece = text.substr(from, end - from);
        // One UTF-16 unit gives at most three UTF-8 bytes.
        std::size_t start = bytes.size();
        bytes.resize(start + 3 * piece.size());
        int32_t written = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strToUTF8WithSub(bytes.data() + start, int32_t(3 * piece.size()), &written,
                           reinterpret_cast<const UChar*>(piece.data()), int32_t(piece.size()), '?',
                           nullptr, &status);
        bytes.resize(U_SUCCESS(status) ? start + std::size_t(written) : start);
        from = end;
    }
    return bytes;
}

} // namespace base
