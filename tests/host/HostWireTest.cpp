#include "host/HostWire.h"

#include <gtest/gtest.h>

namespace host {
namespace {

std::u16string Decode(const std::string& bytes) {
    return DecodeUtf16Le(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(HostWireTest, TextSurvivesTheRoundTrip) {
    const std::u16string texts[] = {u"", u"1024&^&abc", u"/我的收藏/门窗", u"emoji \U0001F600 end"};
    for (const std::u16string& text : texts) {
        const std::string bytes = EncodeUtf16Le(text);
        EXPECT_EQ(bytes.size(), text.size() * 2 + 2);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));
        EXPECT_EQ(Decode(bytes), text);
    }
    EXPECT_EQ(EncodeUtf16Le(u"门"), std::string("\xE8\x95\0\0", 4)); // U+95E8, little-endian
}

TEST(HostWireTest, DecodingStopsAtTheFirstZeroUnitOrTheEnd) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {std::string("a\0b\0\0\0c\0", 8), u"ab"}, // what the record says beyond the zero is dropped
        {std::string("a\0b\0", 4), u"ab"},        // no terminator
        {std::string("a\0b", 3), u"a"},           // an odd trailing byte is not half a unit
        {std::string("\0\0a\0", 4), u""},
        {std::string("\0a", 2), u"\u6100"}, // a zero byte is not a zero unit
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.text);
}

} // namespace
} // namespace host
