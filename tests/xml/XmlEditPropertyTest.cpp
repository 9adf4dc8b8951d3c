#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

#include <random>

// Random documents receive random cursor moves and edits; after every edit the element table must
// describe the text exactly as a fresh parse of that text does, and reads must see the new data.
namespace xml {
namespace {

class DocumentGenerator {
public:
    explicit DocumentGenerator(uint32_t seed) : m_random(seed) {}

    std::u16string Document() {
        std::u16string text;
        if (Chance(2))
            text += u"<?xml version=\"1.0\"?>\r\n";
        if (Chance(3))
            text += u"<!-- head -->\r\n";
        Element(text, 0);
        return text + u"\r\n";
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }
    template <size_t N> std::u16string_view From(const std::u16string_view (&items)[N]) {
        return items[Pick(static_cast<int>(N))];
    }

    static constexpr std::u16string_view kNames[] = {u"a", u"b", u"item", u"x1"};
    static constexpr std::u16string_view kAttributes[] = {u"id", u"k", u"v", u"w"};
    static constexpr std::u16string_view kValues[] = {u"1", u"a b", u"x&amp;y", u"中文",
                                                      u"",  u"'q'", u"\"q\"",   u"<>&"};

private:
    void Element(std::u16string& text, int depth) {
        const std::u16string_view name = From(kNames);
        text += u'<';
        text += name;
        Attributes(text);
        if (Chance(4)) {
            text += Chance(2) ? u"/>" : u" />";
            return;
        }
        text += u'>';
        const int parts = depth < 4 ? Pick(5) : 0;
        for (int i = 0; i < parts; ++i)
            Content(text, depth);
        text += u"</";
        text += name;
        text += u'>';
    }
    void Attributes(std::u16string& text) {
        const int count = Pick(4);
        for (int i = 0; i < count; ++i) {
            text += Chance(2) ? u" " : u"\r\n ";
            text += kAttributes[(i + Pick(2)) % 4];
            const int form = Pick(3);
            if (form == 0) {
                text += u"=v" + std::u16string(1, static_cast<char16_t>(u'0' + Pick(10))) + u" ";
            } else {
                const char16_t quote = form == 1 ? u'"' : u'\'';
                std::u16string value(From(kValues));
                if (value.find(quote) != std::u16string::npos || value.find(u'<') != value.npos)
                    value = u"plain";
                text += u'=' + std::u16string(1, quote) + value + quote;
            }
        }
    }
    void Content(std::u16string& text, int depth) {
        switch (Pick(6)) {
        case 0:
            text += u"t&lt;中 ";
            break;
        case 1:
            text += u"<![CDATA[<raw>&]]>";
            break;
        case 2:
            text += u"<!-- c<x> -->";
            break;
        case 3:
            text += u"\r\n";
            break;
        default:
            Element(text, depth + 1);
            break;
        }
    }

    std::mt19937 m_random;
};

// Compares two subtrees field by field, following the links of both tables in parallel.
void ExpectSameTree(const XmlDoc& edited, ElementIndex a, const XmlDoc& fresh, ElementIndex b) {
    const ElementEntry& x = edited.Table()[a];
    const ElementEntry& y = fresh.Table()[b];
    ASSERT_EQ(x.start, y.start) << "entry " << a;
    ASSERT_EQ(x.length, y.length) << "entry " << a;
    ASSERT_EQ(x.tagLengths, y.tagLengths) << "entry " << a;
    ASSERT_EQ(x.levelFlags, y.levelFlags) << "entry " << a;
    ElementIndex ca = x.firstChild, cb = y.firstChild, lastA = 0;
    for (; ca != 0 && cb != 0;
         ca = edited.Table()[ca].nextSibling, cb = fresh.Table()[cb].nextSibling) {
        ASSERT_EQ(edited.Table()[ca].parent, a);
        ASSERT_EQ(fresh.Table()[cb].parent, b);
        if (lastA != 0)
            ASSERT_EQ(edited.Table()[ca].previousSibling, lastA);
        ExpectSameTree(edited, ca, fresh, cb);
        lastA = ca;
    }
    ASSERT_EQ(ca, 0u) << "extra child under entry " << a;
    ASSERT_EQ(cb, 0u) << "missing child under entry " << a;
    if (x.firstChild != 0)
        ASSERT_EQ(edited.Table()[x.firstChild].previousSibling, lastA);
}

TEST(EditProperty, TableMatchesFreshParseAfterEveryEdit) {
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        DocumentGenerator generate(seed);
        XmlDoc doc;
        const std::u16string original = generate.Document();
        ASSERT_TRUE(doc.SetText(original)) << testing::PrintToString(original);
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            bool edited = false;
            switch (generate.Pick(6)) {
            case 0:
                doc.FindElement();
                break;
            case 1:
                doc.EnterElement();
                break;
            case 2:
                doc.LeaveElement();
                break;
            case 3: {
                const std::u16string name(generate.From(DocumentGenerator::kNames));
                const std::u16string text(generate.From(DocumentGenerator::kValues));
                const LineBreak lineBreak = generate.Chance(3) ? LineBreak::Off : LineBreak::On;
                ASSERT_TRUE(doc.AddElement(name, text, lineBreak));
                EXPECT_EQ(doc.ElementName(doc.CurrentPosition()), name);
                EXPECT_EQ(doc.GetElementText(), text);
                edited = true;
                break;
            }
            default: {
                const std::u16string name(generate.From(DocumentGenerator::kAttributes));
                const std::u16string value(generate.From(DocumentGenerator::kValues));
                edited = doc.SetAttribute(name, value);
                EXPECT_EQ(edited, doc.CurrentPosition() != 0);
                if (edited)
                    EXPECT_EQ(doc.GetAttribute(name), value);
                break;
            }
            }
            if (!edited)
                continue;
            XmlDoc fresh(doc.Text());
            ASSERT_EQ(doc.NextFreeIndex(), fresh.NextFreeIndex())
                << testing::PrintToString(doc.Text());
            ASSERT_EQ(doc.Table()[0].firstChild != 0, fresh.Table()[0].firstChild != 0);
            ExpectSameTree(doc, 0, fresh, 0);
            if (HasFatalFailure()) {
                ADD_FAILURE() << testing::PrintToString(doc.Text());
                return;
            }
        }
    }
}

} // namespace
} // namespace xml
