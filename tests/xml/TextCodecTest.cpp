#include "xml/TextCodec.h"
#include "base/TextConvert.h"
#include "xml/CodePages.h"

#include <gtest/gtest.h>

#include <random>

namespace xml {
namespace {

std::u16string IcuUtf8(std::string_view bytes) {
    std::u16string text;
    EXPECT_TRUE(DecodeWith("UTF-8", bytes, text));
    return text;
}

// The fast UTF-8 path must give exactly what ICU gives, including its substitutions.
TEST(Utf8ToUtf16, MatchesIcuOnValidAndInvalidInput) {
    for (const std::string& bytes : {
             std::string(""),
             std::string("plain ascii text longer than eight"),
             std::string("\xE4\xB8\xAD\xE6\x96\x87 mixed \xF0\x9F\x98\x80!"),
             std::string("\xC0\x80"),
             std::string("\xED\xA0\x80"),
             std::string("\xF4\x90\x80\x80"),
             std::string("\xE4\xB8"),
             std::string("abcdefg\xE4"),
             std::string("\xF5\x80"),
             std::string("\x80\x80"),
             std::string("a\0b", 3),
         })
        EXPECT_EQ(base::Utf8ToUtf16(bytes), IcuUtf8(bytes)) << testing::PrintToString(bytes);
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 24, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 4 == 0 ? random() % 128 : 0x80 + random() % 128);
        ASSERT_EQ(base::Utf8ToUtf16(bytes), IcuUtf8(bytes)) << testing::PrintToString(bytes);
    }
}

TEST(CodePages, ConvertersExistForEveryPageAndFallBackToAnsi) {
    for (int page : {37,    437,   708,   720,   874,   932,   936,   949,   950,
                     1200,  1201,  1252,  10000, 12000, 12001, 20127, 20866, 28591,
                     50220, 50225, 51932, 52936, 54936, 57002, 65000, 65001, 65005}) {
        std::u16string text;
        EXPECT_TRUE(DecodeWith(ConverterOfCodePage(page), "ab", text)) << page;
    }
    EXPECT_STREQ(ConverterOfCodePage(0), "gb18030");
    EXPECT_STREQ(ConverterOfCodePage(-1), "gb18030");
    EXPECT_STREQ(ConverterOfCodePage(4242), "gb18030");
    std::u16string text;
    ASSERT_TRUE(DecodeWith(ConverterOfCodePage(936), "\xD6\xD0", text));
    EXPECT_EQ(text, u"中");
    EXPECT_FALSE(CodePageReportsLoss(65001));
    EXPECT_FALSE(CodePageReportsLoss(57005));
    EXPECT_TRUE(CodePageReportsLoss(1252));
}

} // namespace
} // namespace xml
