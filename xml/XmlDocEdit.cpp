#include "xml/XmlDoc.h"

#include "xml/Entities.h"
#include "xml/StartTagScanner.h"
#include "xml/TextChars.h"

// Editing splices new markup into the text and shifts the offsets of the entries behind it, so
// the table always describes the text without a re-parse.
namespace xml {
namespace {

std::u16string ElementMarkup(std::u16string_view name, std::u16string_view text) {
    std::u16string markup = u"<";
    markup += name;
    if (text.empty())
        return markup + u"/>";
    markup += u'>';
    markup += EncodeEntities(text, EncodeMode::Text);
    markup += u"</";
    markup += name;
    markup += u'>';
    return markup;
}

} // namespace

// Where new markup goes: after the current element, into an empty or unended parent (which
// then gains an end tag), into «<x></x>», or before the parent's end tag (the document's end).
XmlDoc::Insertion XmlDoc::PlanInsertion(const std::u16string& markup,
                                        std::u16string_view lineEnd) const {
    const ElementEntry& p = m_table[m_parent];
    Insertion plan;
    if (m_current != 0) {
        plan.at = SkipWhitespaceBeforeMarkup(m_table[m_current].End());
        plan.text = markup;
    } else if (m_parent != 0 && p.EndTagLength() == 0) {
        // «<x/>» loses its '/', «<x>» (unended) keeps everything.
        const int32_t tagEnd = ContentStartOf(m_parent);
        const bool closedEmpty = !p.HasFlag(kUnendedFlag) && m_text[tagEnd - 2] == u'/';
        plan.at = tagEnd - (closedEmpty ? 2 : 1);
        plan.replaced = closedEmpty ? 1 : 0;
        plan.text = u">" + std::u16string(lineEnd) + markup + u"</";
        plan.text += ElementName(m_parent);
        plan.lead = 1 + static_cast<int32_t>(lineEnd.size());
        plan.closesParent = true;
    } else if (m_parent != 0 && p.firstChild == 0 &&
               ContentStartOf(m_parent) == ContentEndOf(m_parent)) {
        plan.at = ContentStartOf(m_parent);
        plan.text = std::u16string(lineEnd) + markup;
        plan.lead = static_cast<int32_t>(lineEnd.size());
    } else {
        plan.at = SkipWhitespaceBeforeMarkup(m_parent != 0 ? ContentEndOf(m_parent)
                                                           : static_cast<int32_t>(m_text.size()));
        plan.text = markup;
    }
    return plan;
}

bool XmlDoc::AddElement(std::u16string_view name, std::u16string_view text, LineBreak lineBreak) {
    const std::u16string_view lineEnd = lineBreak == LineBreak::On ? u"\r\n" : u"";
    const std::u16string markup = ElementMarkup(name, text) + std::u16string(lineEnd);
    const Insertion plan = PlanInsertion(markup, lineEnd);
    const ElementIndex parent = m_parent;
    const int32_t parentNameLength = static_cast<int32_t>(ElementName(parent).size());
    const int32_t parentStartTag = parent != 0 ? StartTagLengthOf(parent) : 0;

    const ElementIndex index = TakeFreeIndex();
    Splice(plan.at, plan.replaced, plan.text);
    ShiftAfter(plan.at, static_cast<int32_t>(plan.text.size()) - plan.replaced, index, parent);
    if (plan.closesParent) {
        ElementEntry& changed = m_table[parent];
        changed.ClearFlag(kUnendedFlag);
        changed.SetTagLengths(parentStartTag - plan.replaced, parentNameLength + 3);
    }

    ElementEntry& entry = m_table[index];
    const int32_t nameLength = static_cast<int32_t>(name.size());
    entry.start = plan.at + plan.lead;
    entry.length = static_cast<int32_t>(markup.size() - lineEnd.size());
    entry.SetTagLengths(text.empty() ? entry.length : nameLength + 2,
                        text.empty() ? 0 : nameLength + 3);
    entry.levelFlags = parent != 0 ? m_table[parent].Level() + 1 : 0;
    if (m_current != 0)
        LinkAfter(m_current, index);
    else
        LinkLastChild(parent, index);
    m_current = index;
    m_child = 0;
    return true;
}

bool XmlDoc::SetAttribute(std::u16string_view name, std::u16string_view value) {
    if (m_current == 0)
        return false;
    const ElementEntry entry = m_table[m_current];
    const int32_t tagLength = StartTagLengthOf(m_current);
    const std::u16string_view tag = std::u16string_view(m_text).substr(entry.start, tagLength);
    const AttributeSpan span = FindAttribute(tag, name);
    const std::u16string quoted = u"\"" + EncodeEntities(value, EncodeMode::Attribute) + u"\"";
    std::u16string insert;
    int32_t at = entry.start;
    int32_t replaced = 0;
    if (span.found) {
        insert = span.hasEquals ? quoted : u"=" + quoted;
        at += span.valueStart;
        replaced = span.valueLength;
    } else {
        insert = u" " + std::u16string(name) + u"=" + quoted;
        at += span.insertAt;
    }
    Splice(at, replaced, insert);
    const int32_t delta = static_cast<int32_t>(insert.size()) - replaced;
    ShiftAfter(at, delta, 0, m_current);
    ElementEntry& changed = m_table[m_current];
    changed.SetTagLengths(tagLength + delta, entry.EndTagLength());
    return true;
}

void XmlDoc::Splice(int32_t at, int32_t replaced, std::u16string_view insert) {
    m_text.replace(static_cast<size_t>(at), static_cast<size_t>(replaced), insert);
}

// Moves every entry that starts at or after `at` by `delta` and lengthens `parent` and its
// ancestors, entry 0 included.
void XmlDoc::ShiftAfter(int32_t at, int32_t delta, ElementIndex except, ElementIndex parent) {
    for (ElementIndex index = 1; index < m_nextFree; ++index) {
        ElementEntry& entry = m_table[index];
        if (entry.start >= at && index != except)
            entry.start += delta;
    }
    for (ElementIndex index = parent;; index = m_table[index].parent) {
        m_table[index].length += delta;
        if (index == 0)
            break;
    }
}

// Past whitespace when markup or the end of the text follows it; a text run keeps the offset.
int32_t XmlDoc::SkipWhitespaceBeforeMarkup(int32_t at) const {
    int32_t next = at;
    const int32_t size = static_cast<int32_t>(m_text.size());
    while (next < size && IsWhitespace(m_text[next]))
        ++next;
    return next == size || m_text[next] == u'<' ? next : at;
}

void XmlDoc::LinkAfter(ElementIndex previous, ElementIndex entry) {
    ElementEntry& added = m_table[entry];
    const ElementIndex parent = m_table[previous].parent;
    const ElementIndex next = m_table[previous].nextSibling;
    added.parent = parent;
    added.previousSibling = previous;
    added.nextSibling = next;
    m_table[previous].nextSibling = entry;
    const ElementIndex first = m_table[parent].firstChild;
    if (next != 0)
        m_table[next].previousSibling = entry;
    else
        m_table[first].previousSibling = entry;
}

} // namespace xml
