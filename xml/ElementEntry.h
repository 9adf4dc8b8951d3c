#pragma once

#include <cstdint>

namespace xml {

// Index of an element entry; entry 0 stands for the document itself.
using ElementIndex = uint32_t;

// Bits of ElementEntry::levelFlags above the 16-bit nesting level.
constexpr uint32_t kLevelMask = 0xFFFF;
constexpr uint32_t kFirstChildFlag = 1u << 19;
constexpr uint32_t kUnendedFlag = 1u << 20;
constexpr uint32_t kInnerErrorFlag = 1u << 21;
constexpr uint32_t kDocumentErrorFlag = 1u << 23; // entry 0 only

// Largest tag lengths the packed word can hold (22 and 10 bits).
constexpr int32_t kMaxStartTagLength = (1 << 22) - 1;
constexpr int32_t kMaxEndTagLength = (1 << 10) - 1;

// One element of a document: offsets into the text (UTF-16 units) and the tree links.
// The first child's previousSibling names the last child of the same parent.
struct ElementEntry {
    int32_t start = 0;       // offset of the element's '<'
    int32_t length = 0;      // through the end tag's '>' (or the start tag alone)
    uint32_t tagLengths = 0; // low 22 bits start tag, high 10 bits end tag
    uint32_t levelFlags = 0; // low 16 bits nesting level, flags above
    ElementIndex parent = 0;
    ElementIndex firstChild = 0;
    ElementIndex nextSibling = 0;
    ElementIndex previousSibling = 0;

    int32_t StartTagLength() const { return static_cast<int32_t>(tagLengths & 0x3FFFFF); }
    int32_t EndTagLength() const { return static_cast<int32_t>(tagLengths >> 22); }
    // Lengths beyond the packed widths are clamped: a field at its maximum means "this long or
    // longer", and XmlDoc then measures the tag again from the text.
    void SetTagLengths(int32_t startTag, int32_t endTag) {
        startTag = startTag > kMaxStartTagLength ? kMaxStartTagLength : startTag;
        endTag = endTag > kMaxEndTagLength ? kMaxEndTagLength : endTag;
        tagLengths = static_cast<uint32_t>(startTag) | (static_cast<uint32_t>(endTag) << 22);
    }
    uint32_t Level() const { return levelFlags & kLevelMask; }
    bool HasFlag(uint32_t flag) const { return (levelFlags & flag) != 0; }
    void SetFlag(uint32_t flag) { levelFlags |= flag; }
    void ClearFlag(uint32_t flag) { levelFlags &= ~flag; }
    // Offset just after the start tag and offset of the end tag: the content range, right while
    // neither tag length is saturated.
    int32_t ContentStart() const { return start + StartTagLength(); }
    int32_t ContentEnd() const { return start + length - EndTagLength(); }
    int32_t End() const { return start + length; }

    bool operator==(const ElementEntry&) const = default;
};

static_assert(sizeof(ElementEntry) == 32, "an element entry is eight 32-bit words");

} // namespace xml
