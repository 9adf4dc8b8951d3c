#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

// Index of the element whose start tag begins at `start`.
ElementIndex EntryAt(const XmlDoc& doc, int32_t start) {
    for (ElementIndex i = 1; i < doc.NextFreeIndex(); ++i)
        if (doc.Table()[i].start == start)
            return i;
    return 0;
}

TEST(ElementTableShape, EmptyElementIsItsOwnStartTag) {
    XmlDoc doc(u"<root/>");
    EXPECT_TRUE(doc.IsWellFormed());
    const ElementEntry& root = doc.Table()[1];
    EXPECT_EQ(root.length, 7);
    EXPECT_EQ(root.StartTagLength(), 7);
    EXPECT_EQ(root.EndTagLength(), 0);
    EXPECT_EQ(root.firstChild, 0u);
    EXPECT_EQ(doc.Table()[0].firstChild, 1u);
    EXPECT_EQ(doc.Table()[0].length, 7);
    EXPECT_EQ(doc.NextFreeIndex(), 2u);
}

TEST(ElementTableShape, EmptyTextHasNoEntriesAndNoReport) {
    XmlDoc doc;
    EXPECT_FALSE(doc.SetText(u""));
    EXPECT_EQ(doc.ResultReport(), u"");
    EXPECT_EQ(doc.NextFreeIndex(), 1u);
    EXPECT_FALSE(doc.FindElement());
}

TEST(ElementTableShape, UnendedChildKeepsOnlyItsStartTag) {
    XmlDoc doc(u"<a><b></a>");
    const ElementEntry& a = doc.Table()[1];
    const ElementEntry& b = doc.Table()[2];
    EXPECT_EQ(a.length, 10);
    EXPECT_EQ(a.EndTagLength(), 4);
    EXPECT_EQ(a.firstChild, 2u);
    EXPECT_EQ(b.parent, 1u);
    EXPECT_EQ(b.length, 3);
    EXPECT_EQ(b.EndTagLength(), 0);
    EXPECT_TRUE(b.HasFlag(kUnendedFlag));
    EXPECT_TRUE(doc.Table()[0].HasFlag(kDocumentErrorFlag));
}

TEST(ElementTableShape, ChildrenOfUnendedElementMoveUpAsSiblings) {
    XmlDoc doc(u"<a><b><c/><d/></a>");
    const ElementIndex a = 1, b = 2, c = 3, d = 4;
    const auto& t = doc.Table();
    EXPECT_EQ(t[a].firstChild, b);
    EXPECT_EQ(t[b].nextSibling, c);
    EXPECT_EQ(t[c].nextSibling, d);
    EXPECT_EQ(t[d].nextSibling, 0u);
    EXPECT_EQ(t[b].previousSibling, d); // the first child names the last one
    EXPECT_EQ(t[c].previousSibling, b);
    EXPECT_EQ(t[c].parent, a);
    EXPECT_EQ(t[d].parent, a);
    EXPECT_EQ(t[b].firstChild, 0u);
    EXPECT_FALSE(t[c].HasFlag(kFirstChildFlag));
    EXPECT_TRUE(t[b].HasFlag(kFirstChildFlag));
}

TEST(ElementTableShape, NestedUnendedRunFlattensInTextOrder) {
    XmlDoc doc(u"<r><a><x/><b><y/><c><z/></r>");
    const auto& t = doc.Table();
    std::vector<int32_t> starts;
    for (ElementIndex i = t[1].firstChild; i != 0; i = t[i].nextSibling) {
        EXPECT_EQ(t[i].parent, 1u);
        starts.push_back(t[i].start);
    }
    EXPECT_EQ(starts, (std::vector<int32_t>{3, 6, 10, 13, 17, 20}));
    EXPECT_EQ(t[t[1].firstChild].previousSibling, EntryAt(doc, 20));
    EXPECT_EQ(doc.ResultReport(),
              u"<unended_start_tag tagname=\"c\" offset=\"17\" offset2=\"25\"/>"
              u"<unended_start_tag tagname=\"b\" offset=\"10\" offset2=\"25\"/>"
              u"<unended_start_tag tagname=\"a\" offset=\"3\" offset2=\"25\"/>");
}

TEST(ElementTableShape, LevelsAndFirstChildFlags) {
    XmlDoc doc(u"<r><a><b/></a><c/></r>");
    const auto& t = doc.Table();
    EXPECT_EQ(t[1].Level(), 0u);
    EXPECT_EQ(t[2].Level(), 1u);
    EXPECT_EQ(t[3].Level(), 2u);
    EXPECT_EQ(t[4].Level(), 1u);
    EXPECT_TRUE(t[1].HasFlag(kFirstChildFlag));
    EXPECT_TRUE(t[2].HasFlag(kFirstChildFlag));
    EXPECT_FALSE(t[4].HasFlag(kFirstChildFlag));
    EXPECT_EQ(t[2].previousSibling, 4u);
    EXPECT_EQ(t[4].previousSibling, 2u);
}

TEST(ElementTableShape, InnerErrorFlagMarksTheElementHoldingTheFault) {
    XmlDoc doc(u"<r><a><1></a><b></r>");
    const auto& t = doc.Table();
    EXPECT_TRUE(t[2].HasFlag(kInnerErrorFlag)); // <1> inside a
    EXPECT_FALSE(t[1].HasFlag(kInnerErrorFlag));
    XmlDoc moved(u"<r><b><1></r>");
    EXPECT_TRUE(moved.Table()[1].HasFlag(kInnerErrorFlag)); // moved up from unended b
    EXPECT_FALSE(moved.Table()[2].HasFlag(kInnerErrorFlag));
}

TEST(ElementTableShape, StartTagEndsAtFirstUnquotedGreaterThan) {
    struct Case {
        std::u16string text;
        int32_t startTagLength;
        bool empty;
    };
    for (const Case& c : std::vector<Case>{
             {u"<a v='1' w='2>3'/>", 18, true},
             {u"<a href=x/></a>", 11, false},
             {u"<a href=x /></a>", 12, true},
             {u"<a x = \"/>\"  />", 15, true},
             {u"<a x=y>z</a>", 7, false},
             {u"<a <b>", 6, false},
             {u"<a \"x>\"/>", 6, false},
         }) {
        SCOPED_TRACE(testing::Message() << "case with start tag " << c.startTagLength);
        XmlDoc doc(c.text);
        const ElementEntry& a = doc.Table()[1];
        EXPECT_EQ(a.StartTagLength(), c.startTagLength);
        EXPECT_EQ(a.length == a.StartTagLength() && a.EndTagLength() == 0 &&
                      !a.HasFlag(kUnendedFlag),
                  c.empty);
    }
}

TEST(ElementTableShape, TableGrowsAcrossPages) {
    std::u16string text = u"<r>";
    for (int i = 0; i < 70000; ++i)
        text += u"<i/>";
    text += u"</r>";
    XmlDoc doc(text);
    EXPECT_TRUE(doc.IsWellFormed());
    EXPECT_EQ(doc.NextFreeIndex(), 70002u);
    EXPECT_EQ(doc.Table()[70001].start, 3 + 69999 * 4);
    EXPECT_EQ(doc.Table()[70001].parent, 1u);
    EXPECT_EQ(doc.Table()[doc.Table()[1].firstChild].previousSibling, 70001u);
}

} // namespace
} // namespace xml
