#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

struct ReportCase {
    std::u16string text;
    bool wellFormed;
    std::u16string report;
};

class ParseReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ParseReportTest, GivesFlagAndExactReport) {
    const ReportCase& c = GetParam();
    XmlDoc doc;
    EXPECT_EQ(doc.SetText(c.text), c.wellFormed);
    EXPECT_EQ(doc.ResultReport(), c.report);
    EXPECT_EQ(doc.IsWellFormed(), c.wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ParseReportTest,
    testing::Values(
        ReportCase{u"", false, u""}, ReportCase{u"<root/>", true, u""},
        ReportCase{u"<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'x>y'><!-- c -->]>"
                   u"<r a='1'><![CDATA[<x>]]><!--->--></r>",
                   true, u""},
        ReportCase{u"<a><b></a>", false,
                   u"<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"7\"/>"},
        ReportCase{u"<a></b></a>", false, u"<lone_end_tag tagname=\"b\" offset=\"3\"/>"},
        ReportCase{u"<a/><b/>", false, u"<root_has_sibling/>"},
        ReportCase{u"just text", false, u"<no_root_element/>"},
        ReportCase{u"<a>1 <2> 3</a>", false, u"<first_tag_syntax offset=\"6\"/>"},
        ReportCase{u"<a><!x></a>", false, u"<exclamation_tag_syntax offset=\"5\"/>"},
        ReportCase{u"<a><!-x></a>", false, u"<comment_tag_syntax offset=\"6\"/>"},
        ReportCase{u"<a><![X[y]]></a>", false, u"<cdata_section_syntax offset=\"6\"/>"},
        ReportCase{u"<!DOCTYPE a [<!x>]><a/>", false, u"<doctype_tag_syntax offset=\"15\"/>"},
        ReportCase{u"<a></a", false,
                   u"<unterminated_tag_syntax type=\"end_tag\" offset=\"3\"/>"
                   u"<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"6\"/>"},
        ReportCase{u"<a/><b x='>", false,
                   u"<unterminated_tag_syntax type=\"start_tag\" offset=\"4\"/>"},
        ReportCase{u"<a/><?pi ", false,
                   u"<unterminated_tag_syntax type=\"processing_instruction\" offset=\"4\"/>"},
        ReportCase{u"<a/><!-- x", false,
                   u"<unterminated_tag_syntax type=\"comment\" offset=\"4\"/>"},
        ReportCase{u"<a/><![CDATA[x", false,
                   u"<unterminated_tag_syntax type=\"cdata_section\" offset=\"4\"/>"},
        ReportCase{u"<!DOCTYPE a [<!-- x >", false,
                   u"<unterminated_tag_syntax type=\"document_type\" offset=\"0\"/>"
                   u"<no_root_element/>"},
        ReportCase{u"<a/><", false, u"<unterminated_tag_syntax type=\"tag\" offset=\"4\"/>"},
        ReportCase{u"<a><b>", false,
                   u"<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"6\"/>"
                   u"<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"6\"/>"
                   u"<root_has_sibling/>"},
        ReportCase{u"<a>x</a><\"q\"/>", false, u"<first_tag_syntax offset=\"9\"/>"}));

// A comment, CDATA section or instruction ends at its whole terminator only. Each is tried with
// its terminator at every position of the eight-unit blocks the search works in, after decoys
// that hold part of it, and once cut off before it.
TEST(ParseTerminators, EndAtTheWholeTerminatorWherever) {
    struct Markup {
        std::u16string open, decoys, close;
    };
    const Markup kinds[] = {
        {u"<!--", u" -> >-- ->- >", u"-->"},
        {u"<![CDATA[", u"]> ]]] >]>]", u"]]>"},
        {u"<?pi ", u"> ?!> ? >", u"?>"},
    };
    for (const Markup& kind : kinds) {
        for (size_t fill = 0; fill < 20; ++fill) {
            const std::u16string markup =
                kind.open + std::u16string(fill, u'x') + kind.decoys + kind.close;
            SCOPED_TRACE(std::string(markup.begin(), markup.end()));
            XmlDoc doc;
            EXPECT_TRUE(doc.SetText(u"<r>" + markup + u"<a/></r>"));
            ASSERT_EQ(doc.NextFreeIndex(), 3u);
            EXPECT_EQ(doc.Table()[2].start, static_cast<int32_t>(3 + markup.size()));
            EXPECT_FALSE(doc.SetText(u"<r/>" + markup.substr(0, markup.size() - 1)));
            EXPECT_NE(doc.ResultReport().find(u"unterminated_tag_syntax"), std::u16string::npos);
        }
    }
}

TEST(ParseReportLimit, StopsAppendingOnceThousandCharactersAreReached) {
    std::u16string text = u"<r>";
    for (int i = 0; i < 100; ++i)
        text += u"</zz>";
    text += u"</r>";
    XmlDoc doc;
    EXPECT_FALSE(doc.SetText(text));
    const std::u16string entry = u"<lone_end_tag tagname=\"zz\" offset=\"3\"/>";
    EXPECT_EQ(doc.ResultReport().substr(0, entry.size()), entry);
    // Entries are whole: the last one starts below the limit and may run past it.
    EXPECT_GE(doc.ResultReport().size(), 1000u);
    EXPECT_LT(doc.ResultReport().size(), 1000u + entry.size() + 2);
    EXPECT_EQ(doc.ResultReport().substr(doc.ResultReport().size() - 2), u"/>");
}

TEST(ParseReportEscaping, AttributeValuesAreEscaped) {
    XmlDoc doc(u"<a></b&amp;\"'></a>");
    EXPECT_EQ(doc.ResultReport(),
              u"<lone_end_tag tagname=\"b&amp;amp;&quot;&apos;\" offset=\"3\"/>");
}

} // namespace
} // namespace xml
