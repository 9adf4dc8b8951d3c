#include "xml/EncodingSniffer.h"

#include "xml/StartTagScanner.h"
#include "xml/TextChars.h"
#include "xml/TokenScanner.h"

namespace xml {
namespace {

std::u16string_view AttributeValue(std::u16string_view tag, std::u16string_view name) {
    return RawAttributeValue(tag, name, NameCase::IgnoreAscii);
}

// The units after "<?" up to whitespace or '?'.
std::u16string_view InstructionTarget(std::u16string_view instruction) {
    size_t end = 2;
    while (end < instruction.size() && !IsWhitespace(instruction[end]) && instruction[end] != u'?')
        ++end;
    return instruction.substr(2, end - 2);
}

// The token after "charset" and "=" in a Content-Type value; tokens end at the token-end units.
std::u16string CharsetOfContent(std::u16string_view content) {
    std::u16string_view previous[2];
    size_t at = 0;
    while (at < content.size()) {
        while (at < content.size() && IsWhitespace(content[at]))
            ++at;
        if (at >= content.size())
            break;
        size_t end = at + 1;
        if (!IsTokenEnd(content[at]))
            while (end < content.size() && !IsTokenEnd(content[end]))
                ++end;
        const std::u16string_view token = content.substr(at, end - at);
        if (EqualsIgnoringAsciiCase(previous[0], u"charset") && previous[1] == u"=")
            return std::u16string(token);
        previous[0] = previous[1];
        previous[1] = token;
        at = end;
    }
    return {};
}

} // namespace

std::u16string SniffDeclaredEncoding(std::u16string_view text) {
    TokenScanner scanner(text);
    bool inHtml = false;
    for (Token token = scanner.Next();; token = scanner.Next()) {
        const std::u16string_view markup = text.substr(token.start, token.length);
        switch (token.kind) {
        case TokenKind::End:
        case TokenKind::SyntaxError:
            return {};
        case TokenKind::ProcessingInstruction:
            if (token.start == 0 && EqualsIgnoringAsciiCase(InstructionTarget(markup), u"xml"))
                return std::u16string(AttributeValue(markup, u"encoding"));
            break;
        case TokenKind::EndTag:
            if (EqualsIgnoringAsciiCase(markup.substr(2, token.nameLength), u"head"))
                return {};
            break;
        case TokenKind::StartTag: {
            const std::u16string_view name = markup.substr(1, token.nameLength);
            if (!inHtml) {
                if (!EqualsIgnoringAsciiCase(name, u"html"))
                    return {};
                inHtml = true;
            } else if (EqualsIgnoringAsciiCase(name, u"meta") &&
                       EqualsIgnoringAsciiCase(AttributeValue(markup, u"http-equiv"),
                                               u"Content-Type")) {
                return CharsetOfContent(AttributeValue(markup, u"content"));
            }
            break;
        }
        default:
            break;
        }
    }
}

} // namespace xml
