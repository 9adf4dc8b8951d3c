#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/Redact.h"
#include "base/SafeName.h"
#include "base/TextNumbers.h"

namespace base {
namespace {

TEST(TextNumbers, LeadingIntegerReadsLikeTheCLibraryAndSaturates) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::u16string text;
        std::int64_t value;
        std::int32_t value32;
    } cases[] = {
        {.text = u"", .value = 0, .value32 = 0},
        {.text = u"abc", .value = 0, .value32 = 0},
        {.text = u"12ab", .value = 12, .value32 = 12},
        {.text = u" \t\r\n42", .value = 42, .value32 = 42},
        {.text = u"-7", .value = -7, .value32 = -7},
        {.text = u"+8", .value = 8, .value32 = 8},
        {.text = u"- 8", .value = 0, .value32 = 0},
        {.text = u"1 2", .value = 1, .value32 = 1},
        {.text = u"4294967295", .value = 4294967295, .value32 = 2147483647},
        {.text = u"-2147483649", .value = -2147483649, .value32 = -2147483647 - 1},
        {.text = u"9223372036854775807", .value = kMax, .value32 = 2147483647},
        {.text = u"99999999999999999999999", .value = kMax, .value32 = 2147483647},
        {.text = u"-9223372036854775808", .value = kMin, .value32 = -2147483647 - 1},
        {.text = u"-99999999999999999999999", .value = kMin, .value32 = -2147483647 - 1},
        {.text = u"１２", .value = 0, .value32 = 0}, // full-width digits are not digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(LeadingInteger(c.text), c.value);
        EXPECT_EQ(LeadingInt32(c.text), c.value32);
    }
    EXPECT_EQ(DecimalText(-12), u"-12");
}

TEST(SafeName, OnlyNamesThatStayInsideTheirFolderPass) {
    struct Case {
        std::u16string name;
        bool safe;
    } cases[] = {
        {.name = u"门窗", .safe = true},  {.name = u"A.dwg", .safe = true},
        {.name = u"...", .safe = true},   {.name = u".hidden", .safe = true},
        {.name = u"", .safe = false},     {.name = u".", .safe = false},
        {.name = u"..", .safe = false},   {.name = u"a/b", .safe = false},
        {.name = u"/etc", .safe = false}, {.name = u"..\\x", .safe = false},
        {.name = u"a\\b", .safe = false}, {.name = std::u16string(u"a\0b", 3), .safe = false},
    };
    for (const Case& c : cases) {
        std::string utf8(c.name.begin(), c.name.end()); // ASCII rows compare byte for byte
        SCOPED_TRACE(utf8);
        EXPECT_EQ(IsSafeName(c.name), c.safe);
    }
    EXPECT_TRUE(IsSafeName(std::string_view("门窗")));
    EXPECT_FALSE(IsSafeName(std::string_view("..")));
    EXPECT_FALSE(IsSafeName(std::string_view("a\\b")));
    EXPECT_FALSE(IsSafeName(std::string_view("a\0b", 3)));
    EXPECT_TRUE(IsSafeName(std::string_view("..a")));
}

TEST(Redact, TokensAreNamedByFingerprintOnly) {
    EXPECT_EQ(RedactToken(u""), "none");
    // FNV-1a 32-bit of the UTF-8 bytes "abc".
    EXPECT_EQ(RedactToken(u"abc"), "fp:1a47e90b");
    EXPECT_NE(RedactToken(u"abc"), RedactToken(u"abd"));
    const std::string secret = "VelmoraHost026";
    EXPECT_EQ(RedactToken(u"VelmoraHost026").find(secret), std::string::npos);
    EXPECT_EQ(RedactToken(u"令牌"), RedactToken(u"令牌"));
}

} // namespace
} // namespace base
