#include "xml/XmlDoc.h"

#include "xml/TokenScanner.h"

// The table packs a start tag's length into 22 bits and an end tag's into 10. A longer tag
// leaves its field at the maximum, and the true length is then measured from the text; the
// table keeps its layout and the rare long tag costs a scan of its own.
namespace xml {

int32_t XmlDoc::StartTagLengthOf(ElementIndex index) const {
    const ElementEntry& entry = m_table[index];
    if (entry.StartTagLength() < kMaxStartTagLength)
        return entry.StartTagLength();
    // An element starts where its start tag token starts, so the scanner reads it again whole.
    TokenScanner scanner(m_text);
    scanner.Seek(entry.start);
    const Token tag = scanner.Next();
    return tag.kind == TokenKind::StartTag ? tag.length : entry.StartTagLength();
}

int32_t XmlDoc::EndTagLengthOf(ElementIndex index) const {
    const ElementEntry& entry = m_table[index];
    if (entry.EndTagLength() < kMaxEndTagLength)
        return entry.EndTagLength();
    // After the last child (or the start tag) only text and markup without elements are left
    // before the end tag, so the tokens from there lead to the token that ends the element.
    const ElementIndex last = entry.firstChild != 0 ? m_table[entry.firstChild].previousSibling : 0;
    TokenScanner scanner(m_text);
    scanner.Seek(last != 0 ? m_table[last].End() : entry.start + StartTagLengthOf(index));
    for (Token token = scanner.Next(); token.kind != TokenKind::End; token = scanner.Next()) {
        if (token.start + token.length == entry.End())
            return token.kind == TokenKind::EndTag ? token.length : entry.EndTagLength();
        if (token.start + token.length > entry.End())
            break;
    }
    return entry.EndTagLength();
}

int32_t XmlDoc::ContentStartOf(ElementIndex index) const {
    return m_table[index].start + StartTagLengthOf(index);
}

int32_t XmlDoc::ContentEndOf(ElementIndex index) const {
    return m_table[index].End() - EndTagLengthOf(index);
}

} // namespace xml
