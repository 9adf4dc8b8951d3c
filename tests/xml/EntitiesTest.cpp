#include "xml/Entities.h"
#include "xml/EntityTable.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

TEST(DecodeEntities, References) {
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    for (const Case& c : std::vector<Case>{
             {u"&lt;&gt;&amp;&quot;&apos;&nbsp;", u"<>&\"'\u00A0"},
             {u"&LT;&Amp;", u"<&"},
             {u"&#65;&#x42;&#X43;&#x0x44;&#0x44;", u"ABCD&#0x44;"},
             {u"&#65abc;", u"A"},
             {u"&#x1F600;", u"\U0001F600"},
             {u"&#;&#x;&#0;&#-5;&#1114112;", u"&#;&#x;&#0;&#-5;&#1114112;"},
             {u"&Oslash;&oslash;&OSLASH;", u"\u00D8\u00F8\u00D8"},
             {u"&Dagger;&dagger;&prime;&Prime;", u"\u2021\u2020\u2032\u2033"},
             {u"&diams;&weierp;&sup1;", u"\u2666\u2118\u00B9"},
             {u"&unknown;", u"&unknown;"},
             {u"&amp", u"&amp"},
             {u"&123456789;", u"&123456789;"},
             {u"&#123456789;", u"&#123456789;"},
             {u"&#12345678;", u"&#12345678;"},
             {u"&#x10FFFF;", u"\U0010FFFF"},
             {u"&l\u00E9;&lt;", u"&l\u00E9;<"},
             {u"a&&lt;b", u"a&<b"},
             {u"", u""},
             {u"&", u"&"},
         })
        EXPECT_EQ(DecodeEntities(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(EncodeEntities, TextAndAttributeModes) {
    EXPECT_EQ(EncodeEntities(u"a<b>&amp;\"'", EncodeMode::Text), u"a&lt;b&gt;&amp;amp;\"'");
    EXPECT_EQ(EncodeEntities(u"a<b>&amp;\"'", EncodeMode::Attribute),
              u"a&lt;b&gt;&amp;amp;&quot;&apos;");
    EXPECT_EQ(EncodeEntities(u"", EncodeMode::Attribute), u"");
}

TEST(EntityTable, RecordsAndBuckets) {
    const EntityTable& table = EntityTable::Instance();
    size_t records = 0;
    std::u16string all;
    for (int b = 0; b < EntityTable::kBucketCount; ++b) {
        const std::u16string& bucket = table.Bucket(b);
        for (size_t at = 0; at < bucket.size(); at += 5 + (bucket[at] - u'0')) {
            const std::u16string name = bucket.substr(at + 5, bucket[at] - u'0');
            EXPECT_EQ(EntityTable::BucketOf(name), b);
            ++records;
        }
        all += bucket;
    }
    EXPECT_EQ(records, 253u);
    for (const char16_t* record : {u"60216oslash", u"40185sup1", u"68472weierp", u"20060lt",
                                   u"40039apos", u"59830diams", u"40160nbsp"})
        EXPECT_NE(all.find(record), std::u16string::npos) << testing::PrintToString(record);
    // Of two records under one name the capital stands first.
    const std::u16string& oslash = table.Bucket(EntityTable::BucketOf(u"oslash"));
    EXPECT_LT(oslash.find(u"60216oslash"), oslash.find(u"60248oslash"));
}

} // namespace
} // namespace xml
