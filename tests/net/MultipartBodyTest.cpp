#include "net/MultipartBody.h"

#include "tests/net/RecordingSink.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace net {
namespace {
using test::RecordingSink;
using test::TempFolder;

constexpr size_t kAbort = 0x10000000;

// Drains the body in reads of the given size, as the transfer library would.
std::string ReadAll(MultipartBody& body, size_t readSize) {
    std::string out;
    std::string buffer(readSize, '\0');
    for (;;) {
        const size_t got = body.Read(buffer.data(), buffer.size(), kAbort);
        if (got == 0 || got == kAbort)
            return out;
        out.append(buffer, 0, got);
    }
}

const std::string kPreamble = "-----------------------------0m9i4p222q0Gs4Pvv1k\r\n"
                              "Content-Disposition: form-data; name=\"parent_dir\"\r\n\r\n"
                              "\r\n"
                              "-----------------------------0m9i4p222q0Gs4Pvv1k\r\n"
                              "Content-Disposition: form-data; name=\"file\";filename=\"";
const std::string kClosing = "\r\n-----------------------------0m9i4p222q0Gs4Pvv1k--\r\n";

TEST(MultipartBodyTest, BodyIsPreambleFileAndClosingByteForByte) {
    TempFolder temp;
    test::WriteFile(temp / "门.dwg", std::string("AC1015\0\xff", 8));
    RecordingSink sink;
    MultipartBody body(u"", u"门.dwg", temp / "门.dwg", &sink);
    ASSERT_TRUE(body.IsOpen());

    const std::string expected = kPreamble + "\xE9\x97\xA8.dwg\"\r\n" +
                                 "Content-Type: application/octet-stream\r\n\r\n" +
                                 std::string("AC1015\0\xff", 8) + kClosing;
    EXPECT_EQ(body.Length(), static_cast<long long>(expected.size()));
    EXPECT_EQ(ReadAll(body, 7), expected);
    EXPECT_EQ(sink.Values(), (std::vector<intptr_t>{85}));
}

TEST(MultipartBodyTest, EmptyFileGivesPreambleAndClosingWithoutProgress) {
    TempFolder temp;
    test::WriteFile(temp / "empty.dwg", "");
    RecordingSink sink;
    MultipartBody body(u"dir", u"empty.dwg", temp / "empty.dwg", &sink);
    const std::string text = ReadAll(body, 4096);
    EXPECT_EQ(text.size(), static_cast<size_t>(body.Length()));
    EXPECT_NE(text.find("\r\n\r\ndir\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("octet-stream\r\n\r\n" + kClosing));
    EXPECT_TRUE(sink.Posts().empty());
}

TEST(MultipartBodyTest, ProgressAfterEach64KiBPieceRunsFromMinus15To85) {
    TempFolder temp;
    test::WriteFile(temp / "big.dwg", std::string(200 * 1024, 'z'));
    RecordingSink sink;
    MultipartBody body(u"", u"big.dwg", temp / "big.dwg", &sink);
    EXPECT_EQ(ReadAll(body, 16384).size(), static_cast<size_t>(body.Length()));
    EXPECT_EQ(sink.Values(), (std::vector<intptr_t>{17, 49, 81, 85}));
    for (const auto& post : sink.Posts()) {
        EXPECT_EQ(post.message, ProgressMessage);
        EXPECT_EQ(post.wparam, 2u);
    }
}

TEST(MultipartBodyTest, MissingFileIsNotOpenAndShrunkFileAborts) {
    TempFolder temp;
    EXPECT_FALSE(MultipartBody(u"", u"x", temp / "missing", nullptr).IsOpen());

    test::WriteFile(temp / "shrinks.dwg", std::string(1000, 'a'));
    MultipartBody body(u"", u"shrinks.dwg", temp / "shrinks.dwg", nullptr);
    test::WriteFile(temp / "shrinks.dwg", "");
    std::string buffer(4096, '\0');
    size_t got = 0;
    while ((got = body.Read(buffer.data(), buffer.size(), kAbort)) != 0 && got != kAbort) {
    }
    EXPECT_EQ(got, kAbort);
}

} // namespace
} // namespace net
