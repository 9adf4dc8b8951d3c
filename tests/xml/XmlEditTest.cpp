#include "xml/Entities.h"
#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

TEST(AddElement, WriterSequenceBuildsOneElementPerLine) {
    XmlDoc doc;
    ASSERT_TRUE(doc.AddElement(u"root"));
    EXPECT_EQ(doc.Text(), u"<root/>\r\n");
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.AddElement(u"item", u"a"));
    EXPECT_EQ(doc.Text(), u"<root>\r\n<item>a</item>\r\n</root>\r\n");
    const ElementEntry& root = doc.Table()[1];
    EXPECT_EQ(root.StartTagLength(), 6);
    EXPECT_EQ(root.EndTagLength(), 7);
    EXPECT_EQ(root.length, 31);
    EXPECT_EQ(doc.Table()[0].length, 33);
    EXPECT_EQ(doc.Table()[2].start, 8);
    EXPECT_EQ(doc.Table()[2].Level(), 1u);
    EXPECT_EQ(doc.CurrentPosition(), 2u);
    EXPECT_EQ(doc.ParentPosition(), 1u);
}

TEST(AddElement, TwoItemsGiveTheDocumentedForm) {
    XmlDoc doc;
    doc.AddElement(u"root");
    doc.EnterElement();
    doc.AddElement(u"item", u"1");
    doc.AddElement(u"item", u"x<y");
    EXPECT_EQ(doc.Text(), u"<root>\r\n<item>1</item>\r\n<item>x&lt;y</item>\r\n</root>\r\n");
    XmlDoc fresh(doc.Text());
    EXPECT_TRUE(fresh.IsWellFormed());
}

TEST(AddElement, SpliceCases) {
    struct Case {
        std::u16string text;
        std::u16string find;  // the parent to enter ("" = the document)
        std::u16string after; // the child to stand after ("" = none)
        LineBreak lineBreak;
        std::u16string expected;
    };
    for (const Case& c : std::vector<Case>{
             {u"<x/>", u"x", u"", LineBreak::On, u"<x>\r\n<n/>\r\n</x>"},
             {u"<x a='1' />", u"x", u"", LineBreak::Off, u"<x a='1' ><n/></x>"},
             {u"<x></x>", u"x", u"", LineBreak::On, u"<x>\r\n<n/>\r\n</x>"},
             {u"<x></x>", u"x", u"", LineBreak::Off, u"<x><n/></x>"},
             {u"<p>abc</p>", u"p", u"", LineBreak::On, u"<p>abc<n/>\r\n</p>"},
             {u"<p><a/>\r\n  </p>", u"p", u"", LineBreak::On, u"<p><a/>\r\n  <n/>\r\n</p>"},
             {u"<p><a/>\r\n<b/></p>", u"p", u"a", LineBreak::On, u"<p><a/>\r\n<n/>\r\n<b/></p>"},
             {u"<p><a/> t<b/></p>", u"p", u"a", LineBreak::On, u"<p><a/><n/>\r\n t<b/></p>"},
             {u"<p><a/>\r\n</p>", u"p", u"a", LineBreak::Off, u"<p><a/>\r\n<n/></p>"},
             {u"<r/>", u"", u"r", LineBreak::On, u"<r/><n/>\r\n"},
             {u"<r/>\r\n", u"", u"", LineBreak::On, u"<r/>\r\n<n/>\r\n"},
         }) {
        XmlDoc doc(c.text);
        if (!c.find.empty()) {
            ASSERT_TRUE(doc.FindElement(c.find));
            ASSERT_TRUE(doc.EnterElement());
        }
        if (!c.after.empty())
            ASSERT_TRUE(doc.FindElement(c.after));
        ASSERT_TRUE(doc.AddElement(u"n", u"", c.lineBreak));
        EXPECT_EQ(doc.Text(), c.expected) << testing::PrintToString(c.text);
        EXPECT_EQ(doc.ElementName(doc.CurrentPosition()), u"n");
        EXPECT_EQ(doc.Text().substr(doc.Table()[doc.CurrentPosition()].start, 4), u"<n/>");
    }
}

TEST(AddElement, UnendedParentLosesItsFlagAndGainsEndTag) {
    XmlDoc doc(u"<r><x>t</r>");
    ASSERT_TRUE(doc.FindElement(u"r"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(u"x"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.AddElement(u"n", u"v"));
    const ElementEntry& x = doc.Table()[2];
    EXPECT_FALSE(x.HasFlag(kUnendedFlag));
    EXPECT_EQ(x.EndTagLength(), 4);
    EXPECT_EQ(x.StartTagLength(), 3);
    EXPECT_EQ(doc.Text().substr(x.start, x.length), u"<x>\r\n<n>v</n>\r\n</x>");
    XmlDoc fresh(doc.Text());
    ASSERT_EQ(fresh.NextFreeIndex(), doc.NextFreeIndex());
    for (ElementIndex i = 1; i < doc.NextFreeIndex(); ++i)
        EXPECT_EQ(doc.Table()[i], fresh.Table()[i]) << "entry " << i;
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.GetChildText(), u"v");
    EXPECT_EQ(doc.GetElementText(), u"");
}

struct AttributeEdit {
    std::u16string text;
    std::u16string name;
    std::u16string value;
    std::u16string expected;
};

TEST(SetAttribute, ReplacesOrAdds) {
    for (const AttributeEdit& c : std::vector<AttributeEdit>{
             {u"<item/>", u"id", u"1", u"<item id=\"1\"/>"},
             {u"<item >t</item>", u"id", u"1", u"<item id=\"1\" >t</item>"},
             {u"<item a=a&b>", u"a", u"a&b", u"<item a=\"a&amp;b\">"},
             {u"<item a='x' b=\"y\"/>", u"a", u"q", u"<item a=\"q\" b=\"y\"/>"},
             {u"<item a='x' b=\"y\"/>", u"b", u"", u"<item a='x' b=\"\"/>"},
             {u"<item a='x'/>", u"v", u"'\"<", u"<item a='x' v=\"&apos;&quot;&lt;\"/>"},
             {u"<item flag />", u"flag", u"on", u"<item flag=\"on\" />"},
             {u"<item a= 'x' >", u"a", u"yy", u"<item a= \"yy\" >"},
             {u"<item x=>", u"x", u"1", u"<item x=\"1\">"},
         }) {
        XmlDoc doc(c.text);
        ASSERT_TRUE(doc.FindElement());
        ASSERT_TRUE(doc.SetAttribute(c.name, c.value));
        EXPECT_EQ(doc.Text(), c.expected) << testing::PrintToString(c.text);
        EXPECT_EQ(doc.GetAttribute(c.name), c.value);
        EXPECT_EQ(doc.Table()[1].StartTagLength(), XmlDoc(doc.Text()).Table()[1].StartTagLength());
    }
}

TEST(SetAttribute, WithoutCurrentElementChangesNothing) {
    XmlDoc doc(u"<a/>");
    EXPECT_FALSE(doc.SetAttribute(u"x", u"1"));
    EXPECT_EQ(doc.Text(), u"<a/>");
}

TEST(SetAttribute, ShiftsFollowingEntriesAndAncestors) {
    XmlDoc doc(u"<r><a>1</a><b x='2'>t</b></r>");
    ASSERT_TRUE(doc.FindElement(u"r"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(u"a"));
    ASSERT_TRUE(doc.SetAttribute(u"id", u"long value"));
    ASSERT_TRUE(doc.FindElement(u"b"));
    EXPECT_EQ(doc.GetAttribute(u"x"), u"2");
    EXPECT_EQ(doc.GetElementText(), u"t");
    EXPECT_EQ(doc.Table()[0].length, static_cast<int32_t>(doc.Text().size()));
    EXPECT_EQ(doc.Table()[1].length, static_cast<int32_t>(doc.Text().size()));
}

} // namespace
} // namespace xml
