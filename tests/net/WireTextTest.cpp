#include "net/WireText.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(WireTextTest, AnsiToUtf8ConvertsGbkBytes) {
    // "中文" in the ANSI code page is D6D0 CEC4; in UTF-8 it takes six bytes.
    EXPECT_EQ(AnsiToUtf8("\xD6\xD0\xCE\xC4"), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(AnsiToUtf8("plain"), "plain");
    EXPECT_EQ(AnsiToUtf8(""), "");
}

TEST(WireTextTest, TextToWireGoesThroughTheAnsiCodePage) {
    EXPECT_EQ(TextToWire(u"图库 a"), "\xE5\x9B\xBE\xE5\xBA\x93 a");
    // An unpaired surrogate cannot be held by the code page and arrives as '?'.
    EXPECT_EQ(TextToWire(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a?b");
}

TEST(WireTextTest, Utf8ToTextEndsAtTheFirstZeroByte) {
    EXPECT_EQ(Utf8ToText(std::string("<root>\xE9\x97\xA8</root>\0tail", 22)), u"<root>门</root>");
    EXPECT_EQ(Utf8ToText(std::string("\0abc", 4)), u"");
    EXPECT_EQ(Utf8ToText(""), u"");
}

} // namespace
} // namespace net
