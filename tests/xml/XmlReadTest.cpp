#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

const char16_t kCatalogue[] = u"<root>\r\n"
                              u"<type id='t1'><item><name>A</name><ver>1</ver></item>"
                              u"<item><name>B</name></item></type>\r\n"
                              u"<type id=\"t2\"/>\r\n"
                              u"</root>";

TEST(Navigation, RootEnterItemLoop) {
    XmlDoc doc;
    ASSERT_TRUE(doc.SetText(kCatalogue));
    ASSERT_TRUE(doc.FindElement(u"root"));
    ASSERT_TRUE(doc.EnterElement());
    std::vector<std::u16string> ids;
    while (doc.FindElement(u"type"))
        ids.push_back(doc.GetAttribute(u"id"));
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"t1", u"t2"}));
    EXPECT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.ElementName(doc.CurrentPosition()), u"root");
    EXPECT_FALSE(doc.LeaveElement());
}

TEST(Navigation, ChildLoopReadsChildTexts) {
    XmlDoc doc(kCatalogue);
    ASSERT_TRUE(doc.FindElement(u"root"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(u"type"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(u"item"));
    EXPECT_TRUE(doc.FindChildElement(u"name"));
    EXPECT_EQ(doc.GetChildText(), u"A");
    EXPECT_TRUE(doc.FindChildElement(u"ver"));
    EXPECT_EQ(doc.GetChildText(), u"1");
    EXPECT_FALSE(doc.FindChildElement(u"name")); // searched after the one found before
    EXPECT_EQ(doc.GetChildText(), u"1");         // a failed search keeps the cursor
    ASSERT_TRUE(doc.FindElement(u"item"));
    EXPECT_EQ(doc.ChildPosition(), 0u);
    EXPECT_TRUE(doc.FindChildElement(u"name"));
    EXPECT_EQ(doc.GetChildText(), u"B");
}

TEST(Navigation, FindChildWithoutCurrentTakesFirstElement) {
    XmlDoc doc(u"<r><a>1</a></r>");
    EXPECT_TRUE(doc.FindChildElement(u"a"));
    EXPECT_EQ(doc.ElementName(doc.CurrentPosition()), u"r");
    EXPECT_EQ(doc.GetChildText(), u"1");
}

TEST(Navigation, EnterAndLeaveMoveTheCursor) {
    XmlDoc doc(u"<r><a/><b/></r>");
    EXPECT_FALSE(doc.EnterElement()); // no current element
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.FindChildElement(u"b"));
    EXPECT_TRUE(doc.EnterElement()); // b's children are current: none
    EXPECT_EQ(doc.ParentPosition(), 1u);
    EXPECT_EQ(doc.CurrentPosition(), 3u);
    EXPECT_TRUE(doc.EnterElement());
    EXPECT_EQ(doc.CurrentPosition(), 0u);
    EXPECT_FALSE(doc.FindElement());
    EXPECT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.CurrentPosition(), 3u);
    EXPECT_EQ(doc.ChildPosition(), 0u);
    EXPECT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.CurrentPosition(), 1u);
    EXPECT_EQ(doc.ChildPosition(), 3u);
}

TEST(Navigation, SearchNamesAndPathSteps) {
    struct Case {
        std::u16string name;
        bool found;
    };
    for (const Case& c : std::vector<Case>{
             {u"item", true},
             {u"item[2]", true},
             {u"item[@id]", true},
             {u"item[@id='x']", true},
             {u"item[@id=\"x\"][3]/name", true},
             {u"item/@id", true},
             {u"item/name/sub", true},
             {u"item ", false},
             {u"item[0]", false},
             {u"item[x]", false},
             {u"item[@id='x]", false},
             {u"item/", false},
             {u"item/@id/x", false},
             {u"/root", false},
             {u"//item", false},
             {u"ite", false},
             {u"items", false},
             {u"Item", false},
         }) {
        XmlDoc doc(u"<r><x/><item/><item/></r>");
        ASSERT_TRUE(doc.FindElement(u"r"));
        ASSERT_TRUE(doc.EnterElement());
        EXPECT_EQ(doc.FindElement(c.name), c.found) << testing::PrintToString(c.name);
        if (c.found)
            EXPECT_EQ(doc.CurrentPosition(), 3u); // the next item; predicates are not applied
    }
}

TEST(Navigation, RootSiblingIsFoundAfterRoot) {
    XmlDoc doc(u"<a/><b/>");
    EXPECT_FALSE(doc.IsWellFormed());
    EXPECT_TRUE(doc.FindElement(u"a"));
    EXPECT_TRUE(doc.FindElement(u"b"));
    EXPECT_FALSE(doc.FindElement(u"a"));
}

struct AttributeCase {
    std::u16string tag;
    std::u16string name;
    std::u16string value;
};

TEST(Reading, AttributeValues) {
    for (const AttributeCase& c : std::vector<AttributeCase>{
             {u"<a v='1' w='2>3'/>", u"w", u"2>3"},
             {u"<a v='1' w='2>3'/>", u"v", u"1"},
             {u"<a href=x/>", u"href", u"x/"},
             {u"<a x = \"a&lt;b&#x41;\" />", u"x", u"a<bA"},
             {u"<a flag>", u"flag", u""},
             {u"<a flag y=1>", u"y", u"1"},
             {u"<a 'q' q=2>", u"q", u"2"},
             {u"<a x=1 x=2>", u"x", u"1"},
             {u"<a x=1>", u"a", u""},
             {u"<a x=1 / y=2>", u"y", u""},
             {u"<a x=>", u"x", u""},
             {u"<a x=1>", u"x[1]", u"1"},
             {u"<a xy=1>", u"x", u""},
             {u"<a b:c=\"v\">", u"b:c", u"v"},
         }) {
        XmlDoc doc(c.tag);
        ASSERT_TRUE(doc.FindElement());
        EXPECT_EQ(doc.GetAttribute(c.name), c.value)
            << testing::PrintToString(c.tag) << " " << testing::PrintToString(c.name);
    }
}

TEST(Reading, NoCurrentElementReadsEmpty) {
    XmlDoc doc(u"<a x='1'>t</a>");
    EXPECT_EQ(doc.GetAttribute(u"x"), u"");
    EXPECT_EQ(doc.GetElementText(), u"");
    EXPECT_EQ(doc.GetChildText(), u"");
    EXPECT_EQ(doc.GetChildAttribute(u"x"), u"");
}

TEST(Reading, ElementTexts) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    for (const Case& c : std::vector<Case>{
             {u"<a>x &lt; &#65;&#x42; &Unknown; &amp</a>", u"x < AB &Unknown; &amp"},
             {u"<a><![CDATA[<x>]]>&amp;</a>", u"<x>&"},
             {u"<a><![CDATA[1]]> <![CDATA[2]]></a>", u"12"},
             {u"<a>  </a>", u"  "},
             {u"<a> x <!-- c --> y <?p?>\r\nz</a>", u" x  y \r\nz"},
             {u"<a>1<b/>2</a>", u""},
             {u"<a/>", u""},
             {u"<a></a>", u""},
             {u"<a><![CDATA[]]></a>", u""},
         }) {
        XmlDoc doc(c.text);
        ASSERT_TRUE(doc.FindElement());
        EXPECT_EQ(doc.GetElementText(), c.expected) << testing::PrintToString(c.text);
    }
}

} // namespace
} // namespace xml
