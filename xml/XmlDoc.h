#pragma once

#include "xml/ElementTable.h"
#include "xml/FileFlags.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace xml {

struct ParseRun;
class TextListener;

// Whether the text being parsed is complete, or more of it is still being read.
enum class TextEnd { Final, MoreToCome };

enum class LineBreak {
    Off,
    On, // a new element is followed by "\r\n"
};

// An XML document: its UTF-16 text, a table of element entries indexing that text, a cursor
// (parent, current element, current child) and the report of the last parse or file operation.
// Parsing is lenient: every fault becomes a report entry and what can be delimited is indexed.
// Edits splice the text and keep the table consistent without a re-parse.
class XmlDoc {
public:
    XmlDoc() { Parse(); }
    explicit XmlDoc(std::u16string text);
    XmlDoc(const XmlDoc&) = delete;
    XmlDoc& operator=(const XmlDoc&) = delete;

    // Replaces the text, empties the report and parses; returns IsWellFormed().
    bool SetText(std::u16string text);
    // Reads a file with LoadTextFile (report = the file report) and parses, appending the parse
    // report. False when the file cannot be read (text and table then empty) or not well-formed.
    bool LoadFile(const std::filesystem::path& path);
    // Saves the text with SaveTextFile and the document's flags; `report` receives the file report.
    bool SaveFile(const std::filesystem::path& path, std::u16string& report);

    const std::u16string& Text() const { return m_text; }
    const std::u16string& ResultReport() const { return m_report; }
    // True when the text holds exactly one top-level element and the parse met no error.
    bool IsWellFormed() const;

    // Moves to the next sibling of the current element (or the parent's first child when there is
    // none) that matches `name`; an empty name matches any element. Names starting with '/' and
    // invalid path steps never match. On failure the cursor stays.
    bool FindElement(std::u16string_view name = {});
    // The same over the children of the current element (finding one first if there is none).
    bool FindChildElement(std::u16string_view name = {});
    // Makes the current element the parent (its current child becomes current); false without one.
    bool EnterElement();
    // Makes the parent current again; false at the top level.
    bool LeaveElement();

    // Decoded value of an attribute of the current element (child); "" when there is no such
    // element or attribute, or the attribute has no "=".
    std::u16string GetAttribute(std::u16string_view name) const;
    std::u16string GetChildAttribute(std::u16string_view name) const;
    // Decoded text content of the current element (child): text and CDATA of an element without
    // child elements; "" when it has children or no content.
    std::u16string GetElementText() const;
    std::u16string GetChildText() const;

    // Inserts «<name>text</name>» (or «<name/>» for an empty text) after the current element, or as
    // the parent's last child when there is no current element; the new element becomes current.
    bool AddElement(std::u16string_view name, std::u16string_view text = {},
                    LineBreak lineBreak = LineBreak::On);
    // Replaces or adds an attribute of the current element; false without a current element.
    bool SetAttribute(std::u16string_view name, std::u16string_view value);

    // The element table and cursor, for inspection.
    const ElementTable& Table() const { return m_table; }
    ElementIndex NextFreeIndex() const { return m_nextFree; }
    ElementIndex ParentPosition() const { return m_parent; }
    ElementIndex CurrentPosition() const { return m_current; }
    ElementIndex ChildPosition() const { return m_child; }
    // The name of an element as written in its start tag; "" for entry 0.
    std::u16string_view ElementName(ElementIndex index) const;

    FileFlags Flags() const { return m_fileFlags; }

private:
    // A splice of new element markup into the text.
    struct Insertion {
        int32_t at = 0;
        int32_t replaced = 0;
        int32_t lead = 0; // units of `text` before the new element's '<'
        std::u16string text;
        bool closesParent = false; // an empty or unended parent gains an end tag
    };

    class StreamParse;

    void ResetCursor();
    Insertion PlanInsertion(const std::u16string& markup, std::u16string_view lineEnd) const;
    void Parse();
    // A parse in three steps, so that a file's text can be parsed while it is read: the table
    // made ready, the tokens handled as far as the text goes, the open tags and entry 0 settled.
    void BeginParse(size_t expectedLength);
    void ParseTokens(ParseRun& run, TextEnd end);
    void EndParse(ParseRun& run);
    ElementIndex OpenElement(int32_t start, int32_t length, ElementIndex parent, int level);
    void LinkLastChild(ElementIndex parent, ElementIndex child);
    void MakeUnended(ParseRun& run, int fromDepth, int32_t offset2, ElementIndex newParent);
    ElementIndex CloseElement(ParseRun& run, int32_t start, int32_t length, int32_t nameLength);
    // Tag lengths of an element: the table's packed fields, or, when a field is saturated (the
    // tag is longer than the field holds), the tag measured again from the text.
    int32_t StartTagLengthOf(ElementIndex index) const;
    int32_t EndTagLengthOf(ElementIndex index) const;
    int32_t ContentStartOf(ElementIndex index) const;
    int32_t ContentEndOf(ElementIndex index) const;
    std::u16string AttributeOf(ElementIndex index, std::u16string_view name) const;
    std::u16string TextOf(ElementIndex index) const;
    ElementIndex TakeFreeIndex();
    void Splice(int32_t at, int32_t replaced, std::u16string_view insert);
    void ShiftAfter(int32_t at, int32_t delta, ElementIndex except, ElementIndex parent);
    int32_t SkipWhitespaceBeforeMarkup(int32_t at) const;
    void LinkAfter(ElementIndex previous, ElementIndex entry);

    std::u16string m_text;
    std::u16string m_report;
    ElementIndex m_parent = 0;
    ElementIndex m_current = 0;
    ElementIndex m_child = 0;
    ElementIndex m_nextFree = 1;
    FileFlags m_fileFlags = 0;
    ElementTable m_table;
};

} // namespace xml
