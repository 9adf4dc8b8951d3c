#pragma once

#include <string_view>

// Character classes of the XML engine, on UTF-16 code units.
namespace xml {

constexpr bool IsWhitespace(char16_t c) {
    return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t';
}

// Whitespace and ! " ' / ; < = > ? \ end a token.
constexpr bool IsTokenEnd(char16_t c) {
    switch (c) {
    case u'!':
    case u'"':
    case u'\'':
    case u'/':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'?':
    case u'\\':
        return true;
    default:
        return IsWhitespace(c);
    }
}

constexpr bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

// What may follow '<' to begin a start tag: a letter A-Z, ':', '_' or any unit above U+0060
// (which takes in the lower-case letters and everything beyond ASCII).
constexpr bool StartsTagName(char16_t c) {
    return (c >= u'A' && c <= u'Z') || c == u':' || c == u'_' || c > 0x60;
}

// Whitespace, '/' and '>' end a tag name.
constexpr bool IsTagNameEnd(char16_t c) {
    return c == u'/' || c == u'>' || IsWhitespace(c);
}

// What may follow a name inside a search name: space, '/', '=', '[', ']'.
constexpr bool IsNameDelimiter(char16_t c) {
    return c == u' ' || c == u'/' || c == u'=' || c == u'[' || c == u']';
}

constexpr char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

constexpr bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// True when `name` (an element or attribute name as written) matches the search name: the name
// equals the search name's first units and the search name ends or goes on with a delimiter.
constexpr bool NameMatches(std::u16string_view name, std::u16string_view search) {
    if (name.empty() || search.size() < name.size() || search.substr(0, name.size()) != name)
        return false;
    return search.size() == name.size() || IsNameDelimiter(search[name.size()]);
}

} // namespace xml
