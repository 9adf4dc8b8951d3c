#include "xml/XmlDoc.h"

#include "xml/Entities.h"
#include "xml/PathStep.h"
#include "xml/StartTagScanner.h"
#include "xml/TextChars.h"
#include "xml/TokenScanner.h"

// Navigation and reading: the cursor moves over the element table; attribute values and texts
// are cut from the document text and decoded only when asked for.
namespace xml {
namespace {

// Empty names match any element; absolute paths and malformed steps never match.
bool IsSearchable(std::u16string_view name) {
    return name.empty() || (name[0] != u'/' && IsValidPathStep(name));
}

} // namespace

bool XmlDoc::FindElement(std::u16string_view name) {
    if (!IsSearchable(name))
        return false;
    ElementIndex candidate =
        m_current != 0 ? m_table[m_current].nextSibling : m_table[m_parent].firstChild;
    for (; candidate != 0; candidate = m_table[candidate].nextSibling) {
        if (name.empty() || NameMatches(ElementName(candidate), name)) {
            m_current = candidate;
            m_parent = m_table[candidate].parent;
            m_child = 0;
            return true;
        }
    }
    return false;
}

bool XmlDoc::FindChildElement(std::u16string_view name) {
    if (m_current == 0 && !FindElement())
        return false;
    if (!IsSearchable(name))
        return false;
    ElementIndex candidate =
        m_child != 0 ? m_table[m_child].nextSibling : m_table[m_current].firstChild;
    for (; candidate != 0; candidate = m_table[candidate].nextSibling) {
        if (name.empty() || NameMatches(ElementName(candidate), name)) {
            m_child = candidate;
            m_current = m_table[candidate].parent;
            m_parent = m_table[m_current].parent;
            return true;
        }
    }
    return false;
}

bool XmlDoc::EnterElement() {
    if (m_current == 0)
        return false;
    m_parent = m_current;
    m_current = m_child;
    m_child = 0;
    return true;
}

bool XmlDoc::LeaveElement() {
    if (m_parent == 0)
        return false;
    m_child = m_current;
    m_current = m_parent;
    m_parent = m_table[m_current].parent;
    return true;
}

std::u16string XmlDoc::GetAttribute(std::u16string_view name) const {
    return AttributeOf(m_current, name);
}

std::u16string XmlDoc::GetChildAttribute(std::u16string_view name) const {
    return AttributeOf(m_child, name);
}

std::u16string XmlDoc::GetElementText() const {
    return TextOf(m_current);
}

std::u16string XmlDoc::GetChildText() const {
    return TextOf(m_child);
}

std::u16string XmlDoc::AttributeOf(ElementIndex index, std::u16string_view name) const {
    if (index == 0)
        return {};
    const ElementEntry& entry = m_table[index];
    const std::u16string_view tag =
        std::u16string_view(m_text).substr(entry.start, StartTagLengthOf(index));
    return DecodeEntities(RawAttributeValue(tag, name));
}

// Text tokens are decoded and CDATA sections taken raw; comments, instructions and whitespace
// between markup are left out.
std::u16string XmlDoc::TextOf(ElementIndex index) const {
    if (index == 0)
        return {};
    const int32_t contentStart = ContentStartOf(index);
    const int32_t contentEnd = ContentEndOf(index);
    if (m_table[index].firstChild != 0 || contentEnd <= contentStart)
        return {};
    const std::u16string_view content =
        std::u16string_view(m_text).substr(contentStart, contentEnd - contentStart);
    if (content.find(u'<') == std::u16string_view::npos)
        return DecodeEntities(content);
    std::u16string text;
    TokenScanner scanner(content);
    for (Token token = scanner.Next(); token.kind != TokenKind::End; token = scanner.Next()) {
        const std::u16string_view slice = content.substr(token.start, token.length);
        if (token.kind == TokenKind::Text) {
            text += DecodeEntities(slice);
        } else if (token.kind == TokenKind::Cdata) {
            constexpr size_t kOpen = 9; // "<![CDATA["
            const size_t open = slice.size() - 3 < kOpen ? slice.size() - 3 : kOpen;
            text += slice.substr(open, slice.size() - 3 - open);
        }
    }
    return text;
}

} // namespace xml
