#include "xml/StartTagScanner.h"

#include "xml/TextChars.h"

namespace xml {
namespace {

struct Span {
    int32_t start = 0;
    int32_t length = 0; // 0: no token left
    bool quoted = false;
    int32_t End() const { return start + length; }
};

// Reads the tokens of a start tag without its closing '>'.
class TagTokens {
public:
    explicit TagTokens(std::u16string_view tag)
        : m_tag(tag), m_end(tag.empty() ? 0 : static_cast<int32_t>(tag.size()) - 1) {}

    // A name-position token runs to a token-end unit; a value runs to whitespace or '>'.
    // A quoted token runs through its closing quote. An empty token takes one unit.
    Span Next(bool value) {
        while (m_at < m_end && IsWhitespace(m_tag[m_at]))
            ++m_at;
        Span span{m_at, 0, false};
        if (m_at >= m_end)
            return span;
        const char16_t first = m_tag[m_at];
        int32_t at = m_at + 1;
        if (first == u'"' || first == u'\'') {
            while (at < m_end && m_tag[at] != first)
                ++at;
            at = at < m_end ? at + 1 : m_end;
            span.quoted = true;
        } else if (value) {
            while (at < m_end && !IsWhitespace(m_tag[at]) && m_tag[at] != u'>')
                ++at;
        } else if (!IsTokenEnd(first)) {
            while (at < m_end && !IsTokenEnd(m_tag[at]))
                ++at;
        }
        span.length = at - m_at;
        m_at = at;
        return span;
    }
    int32_t Position() const { return m_at; }
    void Rewind(int32_t at) { m_at = at; }
    char16_t First(const Span& span) const { return m_tag[span.start]; }
    std::u16string_view Text(const Span& span) const {
        return m_tag.substr(span.start, span.length);
    }

private:
    std::u16string_view m_tag;
    int32_t m_end;
    int32_t m_at = 1;
};

bool IsStop(const TagTokens& tokens, const Span& span) {
    const char16_t c = tokens.First(span);
    return span.length == 1 && !span.quoted && (c == u'/' || c == u'>' || c == u'?');
}

} // namespace

AttributeSpan FindAttribute(std::u16string_view tag, std::u16string_view name, NameCase nameCase) {
    AttributeSpan result;
    TagTokens tokens(tag);
    result.insertAt = tokens.Next(false).End(); // the tag name, never compared
    while (true) {
        const Span key = tokens.Next(false);
        if (key.length == 0 || IsStop(tokens, key))
            break;
        result.insertAt = key.End();
        if (key.quoted)
            continue;
        const int32_t afterKey = tokens.Position();
        const Span equals = tokens.Next(false);
        const bool hasEquals = equals.length == 1 && !equals.quoted && tokens.First(equals) == u'=';
        Span value{tokens.Position(), 0, false};
        if (hasEquals) {
            value = tokens.Next(true);
            result.insertAt = value.length > 0 ? value.End() : equals.End();
        } else {
            tokens.Rewind(afterKey);
        }
        const bool matches = nameCase == NameCase::Sensitive
                                 ? NameMatches(tokens.Text(key), name)
                                 : EqualsIgnoringAsciiCase(tokens.Text(key), name);
        if (matches) {
            result.found = true;
            result.hasEquals = hasEquals;
            result.quoted = value.quoted;
            result.valueStart = hasEquals ? value.start : key.End();
            result.valueLength = value.length;
            return result;
        }
    }
    return result;
}

std::u16string_view RawAttributeValue(std::u16string_view tag, std::u16string_view name,
                                      NameCase nameCase) {
    const AttributeSpan span = FindAttribute(tag, name, nameCase);
    if (!span.found || !span.hasEquals)
        return {};
    std::u16string_view value = tag.substr(span.valueStart, span.valueLength);
    if (span.quoted) {
        const bool closed = value.size() >= 2 && value.back() == value.front();
        value = value.substr(1, value.size() - (closed ? 2 : 1));
    }
    return value;
}

} // namespace xml
