#pragma once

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

struct Token {
    TokenKind kind = TokenKind::End;
    int32_t start = 0;
    int32_t length = 0;
    int32_t nameLength = 0;    // start and end tags: length of the tag name
    bool emptyElement = false; // start tags ending in "/>"
};

// Splits a text into markup and text tokens. Malformed markup becomes a SyntaxError token whose
// report entry is appended to `report` (when given); the scanner then goes on after it.
class TokenScanner {
public:
    explicit TokenScanner(std::u16string_view text, std::u16string* report = nullptr);

    // The next token from the current position; kind End once the text is used up.
    Token Next();
    int32_t Position() const { return m_position; }

private:
    Token ScanText(int32_t start);
    Token ScanMarkup(int32_t start);
    Token ScanExclamation(int32_t start);
    Token ScanStartTag(int32_t start);
    Token ScanDocumentType(int32_t start);
    // Offset after a nested declaration, comment or instruction of a document type, or -1 at a
    // fault (which then has been reported and set as `*errorEnd`).
    int32_t SkipDocumentTypeMarkup(int32_t at, int32_t start, int32_t* errorEnd);
    // Offset just after the first '>' preceded by `a` and `b`, searching from `from`; -1 if none.
    int32_t FindTerminator(int32_t from, char16_t a, char16_t b) const;
    int32_t SkipQuoted(int32_t at) const;

    Token Finish(TokenKind kind, int32_t start, int32_t end);
    Token Unterminated(std::u16string_view type, int32_t start);
    Token SyntaxFault(std::u16string_view kind, int32_t start, int32_t faultAt);
    int32_t SkipAfterFault(int32_t faultAt) const;

    std::u16string_view m_text;
    int32_t m_size;
    std::u16string* m_report;
    int32_t m_position = 0;
};

} // namespace xml
