#pragma once

#include "xml/TextChars.h"
#include "xml/UnitSearch.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xml {

enum class TokenKind : uint8_t {
    End,
    Text,
    Whitespace,
    StartTag,
    EndTag,
    Comment,
    Cdata,
    ProcessingInstruction,
    DocumentType,
    SyntaxError,
};

// Sixteen bytes, so that a token is returned in registers.
struct Token {
    int32_t start = 0;
    int32_t length = 0;
    int32_t nameLength = 0; // start and end tags: length of the tag name
    TokenKind kind = TokenKind::End;
    bool emptyElement = false; // start tags ending in "/>"
};

// Splits a text into markup and text tokens. Malformed markup becomes a SyntaxError token whose
// report entry is appended to `report` (when given); the scanner then goes on after it.
class TokenScanner {
public:
    explicit TokenScanner(std::u16string_view text, std::u16string* report = nullptr);

    // The next token from the current position; kind End once the text is used up.
    Token Next() {
        if (m_position >= m_size)
            return Finish(TokenKind::End, m_size, m_size);
        const Token token =
            m_text[m_position] == u'<' ? ScanMarkup(m_position) : ScanText(m_position);
        m_position = token.start + token.length;
        return token;
    }
    int32_t Position() const { return m_position; }
    // Goes on from `position`, which must be where a token starts.
    void Seek(int32_t position) { m_position = position; }
    int32_t Size() const { return m_size; }
    // The same text, grown at its end (more of a file has been read).
    void Extend(std::u16string_view text) {
        m_text = text;
        m_size = static_cast<int32_t>(text.size());
    }

private:
    // Text runs to the next '<'; it is whitespace when nothing else comes before it.
    Token ScanText(int32_t start) {
        const char16_t* data = m_text.data();
        int32_t at = start;
        while (at < m_size && IsWhitespace(data[at]))
            ++at;
        if (at == m_size || data[at] == u'<')
            return Finish(TokenKind::Whitespace, start, at);
        return Finish(TokenKind::Text, start, FindUnit(data, at + 1, m_size, u'<'));
    }
    Token ScanMarkup(int32_t start);
    Token ScanExclamation(int32_t start);
    Token ScanStartTag(int32_t start);
    // Offset of the '>' that ends the start tag whose attributes begin at `at` (m_size when the
    // text ends first); *unquoted tells whether an unquoted value runs up to that '>'.
    int32_t FindStartTagEnd(int32_t at, bool* unquoted) const;
    Token ScanDocumentType(int32_t start);
    // Offset after a nested declaration, comment or instruction of a document type, or -1 at a
    // fault (which then has been reported and set as `*errorEnd`).
    int32_t SkipDocumentTypeMarkup(int32_t at, int32_t start, int32_t* errorEnd);
    // Offset just after the first '>' preceded by `a` and `b`, searching from `from`; -1 if none.
    int32_t FindTerminator(int32_t from, char16_t a, char16_t b) const;
    int32_t SkipQuoted(int32_t at) const;

    static Token Finish(TokenKind kind, int32_t start, int32_t end) {
        Token token;
        token.start = start;
        token.length = end - start;
        token.kind = kind;
        return token;
    }
    Token Unterminated(std::u16string_view type, int32_t start);
    Token SyntaxFault(std::u16string_view kind, int32_t start, int32_t faultAt);
    int32_t SkipAfterFault(int32_t faultAt) const;

    std::u16string_view m_text;
    int32_t m_size;
    std::u16string* m_report;
    int32_t m_position = 0;
};

// The scans of every document's commonest tokens are defined here, so that the parse loop that
// calls Next() can take them in without a call per token.
inline Token TokenScanner::ScanMarkup(int32_t start) {
    if (start + 1 >= m_size)
        return Unterminated(u"tag", start);
    const char16_t next = m_text[start + 1];
    if (next == u'/') {
        const int32_t close = FindUnit(m_text.data(), start + 2, m_size, u'>');
        if (close == m_size)
            return Unterminated(u"end_tag", start);
        Token token = Finish(TokenKind::EndTag, start, close + 1);
        int32_t nameEnd = start + 2;
        while (!IsTagNameEnd(m_text[nameEnd]))
            ++nameEnd;
        token.nameLength = nameEnd - start - 2;
        return token;
    }
    if (next == u'?') {
        const int32_t end = FindTerminator(start + 2, u'?', 0);
        return end < 0 ? Unterminated(u"processing_instruction", start)
                       : Finish(TokenKind::ProcessingInstruction, start, end);
    }
    if (next == u'!')
        return ScanExclamation(start);
    if (StartsTagName(next))
        return ScanStartTag(start);
    return SyntaxFault(u"first_tag_syntax", start, start + 1);
}

inline Token TokenScanner::ScanStartTag(int32_t start) {
    const char16_t* data = m_text.data();
    int32_t at = start + 1;
    while (at < m_size && !IsTagNameEnd(data[at]))
        ++at;
    const int32_t nameLength = at - start - 1;
    bool unquoted = false;
    at = FindStartTagEnd(at, &unquoted);
    if (at >= m_size)
        return Unterminated(u"start_tag", start);
    Token token = Finish(TokenKind::StartTag, start, at + 1);
    token.nameLength = nameLength;
    // A '/' right after an unquoted value's own characters belongs to that value.
    if (data[at - 1] == u'/') {
        const char16_t before = data[at - 2];
        token.emptyElement = !(unquoted && !IsWhitespace(before) && !IsQuote(before));
    }
    return token;
}

// Outside values only '=' and '>' matter, so the scan leaps from one to the next; a quote opens a
// value only right after '=' (and whitespace), and an unquoted value runs to whitespace or '>'.
inline int32_t TokenScanner::FindStartTagEnd(int32_t at, bool* unquoted) const {
    const char16_t* data = m_text.data();
    while (true) {
        at = FindEitherUnit(data, at, m_size, u'=', u'>');
        if (at >= m_size || data[at] == u'>')
            return at;
        ++at;
        while (at < m_size && IsWhitespace(data[at]))
            ++at;
        if (at >= m_size || data[at] == u'>')
            return at;
        if (IsQuote(data[at])) {
            at = FindUnit(data, at + 1, m_size, data[at]);
            if (at >= m_size)
                return at;
            ++at;
            continue;
        }
        ++at;
        while (at < m_size && !IsWhitespace(data[at]) && data[at] != u'>')
            ++at;
        if (at >= m_size)
            return at;
        if (data[at] == u'>') {
            *unquoted = true;
            return at;
        }
        ++at;
    }
}

} // namespace xml
