#include "xml/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <random>
#include <string>

// The UTF-8 decoder takes runs of ASCII and of three-byte sequences many at a time; every
// sequence that breaks a run (overlong forms, surrogates, cut or stray bytes) must still be
// judged exactly as the strict converter judges it.
namespace xml {
namespace {

// ICU's strict conversion: false at any invalid sequence.
bool StrictDecode(const std::string& bytes, std::u16string& text) {
    text.assign(bytes.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()), &length,
                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    text.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return U_SUCCESS(status);
}

TEST(Utf8Decode, AgreesWithTheStrictConverterOnMixedRuns) {
    // Mostly valid Chinese, with the forms that end a fast run mixed in.
    const char* const pieces[] = {
        "\xE4\xB8\xAD",
        "\xE6\x96\x87",
        "\xEF\xBF\xBF", // valid three-byte sequences
        "\xE0\xA0\x80",
        "\xED\x9F\xBF",
        "\xEE\x80\x80", // valid at the edges of the ranges
        "\xED\xA0\x80",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF", // surrogate and overlong forms
        "a",
        "<",
        "\xC3\xA9",
        "\xF0\x9F\x98\x80", // other valid sequences
        "\x80",
        "\xE4\xB8",
        "\xFF", // stray, cut and impossible bytes
    };
    std::mt19937 random(5);
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (int count = static_cast<int>(random() % 40); count > 0; --count) {
            const unsigned pick = random() % 100;
            bytes += pieces[pick < 70   ? random() % 3
                            : pick < 80 ? 3 + random() % 3
                                        : random() % 16];
        }
        std::u16string got, want;
        const bool wantValid = StrictDecode(bytes, want);
        ASSERT_EQ(DecodeValidUtf8(bytes, got), wantValid) << testing::PrintToString(bytes);
        if (wantValid)
            ASSERT_TRUE(got == want) << testing::PrintToString(bytes);
        valid += wantValid;
    }
    EXPECT_GT(valid, 1000) << "the mix holds valid texts as well as invalid ones";
}

} // namespace
} // namespace xml
