#pragma once

#include <cstddef>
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

// DecodeValidUtf8 over bytes that arrive in pieces: a sequence split between two pieces is
// completed by the next one. Units are decoded straight into the text's spare room, so the text
// is written once.
class Utf8Stream {
public:
    // Appends the decoded piece to `text`; false at the first invalid sequence (the stream is
    // then of no further use).
    bool Append(std::string_view piece, std::u16string& text);
    // True when no sequence was left unfinished at the end.
    bool Complete() const { return m_pendingLength == 0; }

private:
    bool AppendPending(std::string_view& piece, std::u16string& text);
    bool AppendWhole(std::string_view whole, std::u16string& text);

    unsigned char m_pending[4] = {};
    size_t m_pendingLength = 0;
};

} // namespace xml
