#include "xml/TokenScanner.h"

#include "xml/ResultReport.h"
#include "xml/TextChars.h"
#include "xml/UnitSearch.h"

namespace xml {

TokenScanner::TokenScanner(std::u16string_view text, std::u16string* report)
    : m_text(text), m_size(static_cast<int32_t>(text.size())), m_report(report) {}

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
    const int32_t at = FindAfterPair(m_text.data(), from, m_size, u'>', a, b);
    return at == m_size ? -1 : at + 1;
}

int32_t TokenScanner::SkipQuoted(int32_t at) const {
    const int32_t close = FindUnit(m_text.data(), at + 1, m_size, m_text[at]);
    return close == m_size ? m_size : close + 1;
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
