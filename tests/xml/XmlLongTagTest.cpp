#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

// Tags longer than their packed fields in the element table: 22 bits for a start tag, 10 bits
// for an end tag. The table keeps its layout; reads and edits measure such a tag from the text.
namespace xml {
namespace {

const std::u16string kLongValue(kMaxStartTagLength + 10, u'v');
const std::u16string kLongName(kMaxEndTagLength, u'n'); // its end tag is 3 units longer

// Makes the root the parent position.
void EnterRoot(XmlDoc& doc) {
    doc.FindElement();
    doc.EnterElement();
}

// The start tag's length saturated at about 4.19 million units: the value was read cut short,
// and SetAttribute wrote its new attribute inside the value.
TEST(LongTags, AttributeValueLongerThanTheStartTagFieldIsReadWholeAndEditedOutsideIt) {
    XmlDoc doc(u"<r><a x=\"" + kLongValue + u"\" y='1'/><b k=\"2\"/></r>");
    EnterRoot(doc);
    ASSERT_TRUE(doc.FindElement(u"a"));
    EXPECT_EQ(doc.Table()[2].StartTagLength(), kMaxStartTagLength) << "the field is saturated";
    EXPECT_EQ(doc.GetAttribute(u"x"), kLongValue);
    EXPECT_EQ(doc.GetAttribute(u"y"), u"1");

    ASSERT_TRUE(doc.SetAttribute(u"y", u"2"));
    ASSERT_TRUE(doc.SetAttribute(u"z", u"3"));
    EXPECT_EQ(doc.Text(), u"<r><a x=\"" + kLongValue + u"\" y=\"2\" z=\"3\"/><b k=\"2\"/></r>");
    EXPECT_EQ(doc.GetAttribute(u"z"), u"3");
    EXPECT_EQ(doc.GetAttribute(u"x"), kLongValue);
    ASSERT_TRUE(doc.FindElement(u"b"));
    EXPECT_EQ(doc.GetAttribute(u"k"), u"2");
    EXPECT_EQ(doc.Table()[3].start, XmlDoc(doc.Text()).Table()[3].start);
}

TEST(LongTags, UnendedElementWithALongStartTagKeepsItWhole) {
    XmlDoc doc(u"<r><a x=\"" + kLongValue + u"\"><b/></r>");
    EnterRoot(doc);
    ASSERT_TRUE(doc.FindElement(u"a"));
    EXPECT_TRUE(doc.Table()[2].HasFlag(kUnendedFlag));
    EXPECT_EQ(doc.Table()[2].length, static_cast<int32_t>(kLongValue.size()) + 8);
    EXPECT_EQ(doc.GetAttribute(u"x"), kLongValue);
    ASSERT_TRUE(doc.FindElement(u"b")) << "the child follows as a sibling";
}

// The end tag's length saturated at 1023 units: an element added as the last child went into
// the end tag's name, and the element's text ran into its end tag.
TEST(LongTags, ElementAddedUnderAParentWithALongEndTagGoesBeforeThatEndTag) {
    const std::u16string open = u"<" + kLongName + u">";
    const std::u16string close = u"</" + kLongName + u">";
    XmlDoc doc(open + u"<a/>text" + close);
    EnterRoot(doc);
    EXPECT_EQ(doc.Table()[1].EndTagLength(), kMaxEndTagLength) << "the field is saturated";
    ASSERT_TRUE(doc.AddElement(u"b", u"t"));
    EXPECT_EQ(doc.Text(), open + u"<a/>text<b>t</b>\r\n" + close);
    EXPECT_TRUE(XmlDoc(doc.Text()).IsWellFormed());

    XmlDoc withText(open + u"hello" + close);
    ASSERT_TRUE(withText.FindElement());
    EXPECT_EQ(withText.GetElementText(), u"hello");
}

} // namespace
} // namespace xml
