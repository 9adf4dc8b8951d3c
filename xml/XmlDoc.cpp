#include "xml/XmlDoc.h"

#include "xml/ParseRun.h"
#include "xml/ResultReport.h"
#include "xml/TextChars.h"

namespace xml {

XmlDoc::XmlDoc(std::u16string text) : m_text(std::move(text)) {
    Parse();
}

bool XmlDoc::SetText(std::u16string text) {
    m_text = std::move(text);
    m_report.clear();
    Parse();
    return IsWellFormed();
}

bool XmlDoc::IsWellFormed() const {
    if (m_table.Capacity() == 0)
        return false;
    const ElementEntry& document = m_table[0];
    return !document.HasFlag(kDocumentErrorFlag) && document.firstChild != 0 &&
           m_table[document.firstChild].nextSibling == 0;
}

std::u16string_view XmlDoc::ElementName(ElementIndex index) const {
    if (index == 0 || index >= m_nextFree)
        return {};
    const ElementEntry& entry = m_table[index];
    const int32_t end = entry.start + StartTagLengthOf(index);
    int32_t at = entry.start + 1;
    while (at < end && !IsTagNameEnd(m_text[at]))
        ++at;
    return std::u16string_view(m_text).substr(entry.start + 1, at - entry.start - 1);
}

void XmlDoc::ResetCursor() {
    m_parent = m_current = m_child = 0;
}

void XmlDoc::Parse() {
    BeginParse(m_text.size());
    if (m_text.empty())
        return;
    ParseRun run(m_text, m_report);
    ParseTokens(run, TextEnd::Final);
    EndParse(run);
}

void XmlDoc::BeginParse(size_t expectedLength) {
    ResetCursor();
    m_table.Reserve(static_cast<uint32_t>(expectedLength / 64 + 8));
    m_table[0] = ElementEntry{};
    m_nextFree = 1;
}

void XmlDoc::ParseTokens(ParseRun& run, TextEnd end) {
    TokenScanner& scanner = run.scanner;
    while (true) {
        const int32_t at = scanner.Position();
        const size_t reportSize = run.report.size();
        const Token token = scanner.Next();
        if (token.kind == TokenKind::End)
            return;
        // Every token whose scan met the end of the text ends there. While more text is to
        // come, such a token may go on: it and any report entry it made wait for more text.
        if (end == TextEnd::MoreToCome && token.start + token.length == scanner.Size()) {
            scanner.Seek(at);
            run.report.resize(reportSize);
            run.retryAt = static_cast<size_t>(scanner.Size()) * 2 - static_cast<size_t>(at);
            return;
        }
        if (token.kind == TokenKind::StartTag) {
            const std::u16string_view name(m_text.data() + token.start + 1, token.nameLength);
            const ElementIndex entry =
                OpenElement(token.start, token.length, run.parent, run.stack.Size());
            if (!token.emptyElement) {
                run.stack.Push(name, entry);
                run.parent = entry;
            }
        } else if (token.kind == TokenKind::EndTag) {
            run.parent = CloseElement(run, token.start, token.length, token.nameLength);
        } else if (token.kind == TokenKind::SyntaxError) {
            m_table[0].SetFlag(kDocumentErrorFlag);
            m_table[run.parent].SetFlag(kInnerErrorFlag);
        }
    }
}

void XmlDoc::EndParse(ParseRun& run) {
    MakeUnended(run, 0, static_cast<int32_t>(m_text.size()), 0);
    m_table[0].length = static_cast<int32_t>(m_text.size());
    if (m_nextFree == 1) {
        AppendReportEntry(run.report, u"no_root_element");
    } else {
        m_table[0].firstChild = 1;
        if (m_table[1].nextSibling != 0)
            AppendReportEntry(run.report, u"root_has_sibling");
    }
    ResetCursor();
}

ElementIndex XmlDoc::TakeFreeIndex() {
    const ElementIndex index = m_nextFree++;
    m_table.EnsureIndex(index);
    m_table[index] = ElementEntry{};
    return index;
}

ElementIndex XmlDoc::OpenElement(int32_t start, int32_t length, ElementIndex parent, int level) {
    const ElementIndex index = TakeFreeIndex();
    LinkLastChild(parent, index);
    ElementEntry& entry = m_table[index];
    entry.levelFlags |= static_cast<uint32_t>(level) & kLevelMask;
    entry.start = start;
    entry.length = length;
    entry.SetTagLengths(length, 0);
    return index;
}

void XmlDoc::LinkLastChild(ElementIndex parent, ElementIndex child) {
    ElementEntry& entry = m_table[child];
    entry.parent = parent;
    const ElementIndex first = m_table[parent].firstChild;
    if (first == 0) {
        m_table[parent].firstChild = child;
        entry.previousSibling = child;
        entry.SetFlag(kFirstChildFlag);
        return;
    }
    const ElementIndex last = m_table[first].previousSibling;
    m_table[last].nextSibling = child;
    entry.previousSibling = last;
    m_table[first].previousSibling = child;
}

ElementIndex XmlDoc::CloseElement(ParseRun& run, int32_t start, int32_t length,
                                  int32_t nameLength) {
    TagStack& stack = run.stack;
    const std::u16string_view name(m_text.data() + start + 2, nameLength);
    const int depth = stack.FindFromTop(name);
    if (depth < 0) {
        AppendReportEntry(run.report, u"lone_end_tag", {{u"tagname", name}, {u"offset", start}});
        m_table[0].SetFlag(kDocumentErrorFlag);
        m_table[run.parent].SetFlag(kInnerErrorFlag);
        return run.parent;
    }
    const ElementIndex matched = stack.At(depth).entry;
    if (depth + 1 < stack.Size())
        MakeUnended(run, depth + 1, start + 1, matched);
    ElementEntry& entry = m_table[matched];
    entry.length = start + length - entry.start;
    entry.SetTagLengths(entry.StartTagLength(), length);
    stack.PopTo(depth);
    return entry.parent;
}

// The open tags from `fromDepth` up had no end tag. Each keeps only its start tag and its
// children follow it as siblings. Since every open tag is the last child of the one below, the
// children of all of them end up, in text order, as the last children of `newParent`; each is
// relinked once, so a long run of unended tags costs time in proportion to their children.
void XmlDoc::MakeUnended(ParseRun& run, int fromDepth, int32_t offset2, ElementIndex newParent) {
    TagStack& stack = run.stack;
    if (fromDepth >= stack.Size())
        return;
    bool innerError = false;
    for (int depth = stack.Size() - 1; depth >= fromDepth; --depth) {
        const TagStack::OpenTag& tag = stack.At(depth);
        ElementEntry& entry = m_table[tag.entry];
        entry.SetFlag(kUnendedFlag);
        innerError = innerError || entry.HasFlag(kInnerErrorFlag);
        entry.ClearFlag(kInnerErrorFlag);
        // Its length is still that of its start tag, set when it was opened.
        entry.SetTagLengths(entry.length, 0);
        m_table[0].SetFlag(kDocumentErrorFlag);
        AppendReportEntry(
            run.report, u"unended_start_tag",
            {{u"tagname", tag.name}, {u"offset", entry.start}, {u"offset2", offset2}});
    }
    if (innerError)
        m_table[newParent].SetFlag(kInnerErrorFlag);
    for (int depth = fromDepth; depth < stack.Size(); ++depth) {
        const ElementIndex unended = stack.At(depth).entry;
        const ElementIndex first = m_table[unended].firstChild;
        if (first == 0)
            continue;
        const ElementIndex last = m_table[first].previousSibling;
        for (ElementIndex child = first; child != 0; child = m_table[child].nextSibling)
            m_table[child].parent = newParent;
        m_table[first].ClearFlag(kFirstChildFlag);
        m_table[unended].firstChild = 0;
        m_table[unended].nextSibling = first;
        m_table[first].previousSibling = unended;
        m_table[m_table[newParent].firstChild].previousSibling = last;
    }
    stack.PopTo(fromDepth < stack.Size() ? fromDepth : stack.Size());
}

} // namespace xml
