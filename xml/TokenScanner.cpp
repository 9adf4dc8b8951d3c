#include "xml/TokenScanner.h"

#include "xml/ResultReport.h"
#include "xml/TextChars.h"

namespace xml {
namespace {

constexpr bool StartsTagName(char16_t c) {
    return (c >= u'A' && c <= u'Z') || c == u':' || c == u'_' || c > 0x60;
}

constexpr bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

} // namespace

TokenScanner::TokenScanner(std::u16string_view text, std::u16string* report)
    : m_text(text), m_size(static_cast<int32_t>(text.size())), m_report(report) {}

Token TokenScanner::Next() {
    if (m_position >= m_size)
        return Token{TokenKind::End, m_size, 0};
    const Token token = m_text[m_position] == u'<' ? ScanMarkup(m_position) : ScanText(m_position);
    m_position = token.start + token.length;
    return token;
}

Token TokenScanner::ScanText(int32_t start) {
    const char16_t* data = m_text.data();
    int32_t at = start;
    while (at < m_size && IsWhitespace(data[at]))
        ++at;
    const TokenKind kind =
        at == m_size || data[at] == u'<' ? TokenKind::Whitespace : TokenKind::Text;
    while (at < m_size && data[at] != u'<')
        ++at;
    return Finish(kind, start, at);
}

Token TokenScanner::ScanMarkup(int32_t start) {
    if (start + 1 >= m_size)
        return Unterminated(u"tag", start);
    const char16_t next = m_text[start + 1];
    if (next == u'/') {
        const size_t close = m_text.find(u'>', start + 2);
        if (close == std::u16string_view::npos)
            return Unterminated(u"end_tag", start);
        Token token = Finish(TokenKind::EndTag, start, static_cast<int32_t>(close) + 1);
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

Token TokenScanner::ScanExclamation(int32_t start) {
    if (start + 2 >= m_size)
        return Unterminated(u"tag", start);
    const char16_t kind = m_text[start + 2];
    if (kind == u'-') {
        if (start + 3 >= m_size)
            return Unterminated(u"comment", start);
        if (m_text[start + 3] != u'-')
            return SyntaxFault(u"comment_tag_syntax", start, start + 3);
        const int32_t end = FindTerminator(start + 4, u'-', u'-');
        return end < 0 ? Unterminated(u"comment", start) : Finish(TokenKind::Comment, start, end);
    }
    if (kind == u'[') {
        if (start + 3 >= m_size)
            return Unterminated(u"cdata_section", start);
        if (m_text[start + 3] != u'C')
            return SyntaxFault(u"cdata_section_syntax", start, start + 3);
        const int32_t end = FindTerminator(start + 4, u']', u']');
        return end < 0 ? Unterminated(u"cdata_section", start)
                       : Finish(TokenKind::Cdata, start, end);
    }
    if (kind == u'D')
        return ScanDocumentType(start);
    return SyntaxFault(u"exclamation_tag_syntax", start, start + 2);
}

Token TokenScanner::ScanStartTag(int32_t start) {
    const char16_t* data = m_text.data();
    int32_t at = start + 1;
    while (at < m_size && !IsTagNameEnd(data[at]))
        ++at;
    const int32_t nameLength = at - start - 1;
    char16_t quote = 0;
    bool afterEquals = false;
    bool unquoted = false;
    for (; at < m_size; ++at) {
        const char16_t c = data[at];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (unquoted) {
            if (c == u'>')
                break;
            unquoted = !IsWhitespace(c);
        } else if (afterEquals) {
            if (c == u'>')
                break;
            if (IsWhitespace(c))
                continue;
            afterEquals = false;
            if (IsQuote(c))
                quote = c;
            else
                unquoted = true;
        } else if (c == u'=') {
            afterEquals = true;
        } else if (c == u'>') {
            break;
        }
    }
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

Token TokenScanner::ScanDocumentType(int32_t start) {
    int32_t at = start + 2;
    while (at < m_size) {
        const char16_t c = m_text[at];
        if (c == u'>')
            return Finish(TokenKind::DocumentType, start, at + 1);
        if (IsQuote(c)) {
            at = SkipQuoted(at);
        } else if (c == u'<' && at + 1 < m_size &&
                   (m_text[at + 1] == u'!' || m_text[at + 1] == u'?')) {
            int32_t errorEnd = 0;
            at = SkipDocumentTypeMarkup(at, start, &errorEnd);
            if (at < 0)
                return Finish(TokenKind::SyntaxError, start, errorEnd);
        } else {
            ++at;
        }
    }
    return Unterminated(u"document_type", start);
}

int32_t TokenScanner::SkipDocumentTypeMarkup(int32_t at, int32_t start, int32_t* errorEnd) {
    const auto fault = [&](std::u16string_view kind, int32_t faultAt) {
        *errorEnd = SyntaxFault(kind, start, faultAt).length + start;
        return -1;
    };
    const auto unterminated = [&] {
        *errorEnd = Unterminated(u"document_type", start).length + start;
        return -1;
    };
    if (m_text[at + 1] == u'?') {
        const int32_t end = FindTerminator(at + 2, u'?', 0);
        return end < 0 ? unterminated() : end;
    }
    if (at + 2 >= m_size)
        return unterminated();
    const char16_t kind = m_text[at + 2];
    if (kind == u'-') {
        if (at + 3 >= m_size)
            return unterminated();
        if (m_text[at + 3] != u'-')
            return fault(u"comment_tag_syntax", at + 3);
        const int32_t end = FindTerminator(at + 4, u'-', u'-');
        return end < 0 ? unterminated() : end;
    }
    if (kind != u'A' && kind != u'E' && kind != u'N')
        return fault(u"doctype_tag_syntax", at + 2);
    for (int32_t q = at + 3; q < m_size;) {
        if (m_text[q] == u'>')
            return q + 1;
        q = IsQuote(m_text[q]) ? SkipQuoted(q) : q + 1;
    }
    return unterminated();
}

int32_t TokenScanner::FindTerminator(int32_t from, char16_t a, char16_t b) const {
    for (int32_t at = from; at < m_size; ++at) {
        at = static_cast<int32_t>(m_text.find(u'>', at));
        if (at < 0)
            return -1;
        if (m_text[at - 1] == a && (b == 0 || m_text[at - 2] == b))
            return at + 1;
    }
    return -1;
}

int32_t TokenScanner::SkipQuoted(int32_t at) const {
    const size_t close = m_text.find(m_text[at], at + 1);
    return close == std::u16string_view::npos ? m_size : static_cast<int32_t>(close) + 1;
}

Token TokenScanner::Finish(TokenKind kind, int32_t start, int32_t end) {
    return Token{kind, start, end - start};
}

Token TokenScanner::Unterminated(std::u16string_view type, int32_t start) {
    if (m_report)
        AppendReportEntry(*m_report, u"unterminated_tag_syntax",
                          {{u"type", type}, {u"offset", start}});
    return Finish(TokenKind::SyntaxError, start, m_size);
}

Token TokenScanner::SyntaxFault(std::u16string_view kind, int32_t start, int32_t faultAt) {
    if (m_report)
        AppendReportEntry(*m_report, kind, {{u"offset", faultAt}});
    return Finish(TokenKind::SyntaxError, start, SkipAfterFault(faultAt));
}

int32_t TokenScanner::SkipAfterFault(int32_t faultAt) const {
    for (int32_t at = faultAt; at < m_size; ++at) {
        if (m_text[at] == u'<')
            return at;
        if (m_text[at] == u'>')
            return at + 1;
    }
    return m_size;
}

} // namespace xml
