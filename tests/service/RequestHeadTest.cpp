#include "tools/service/RequestReader.h"
#include "tools/service/UrlText.h"

#include <gtest/gtest.h>

namespace service {
namespace {

TEST(RequestHeadTest, KeepsVerbTargetVersionAndHeadersAsSent) {
    RecordedRequest request;
    ASSERT_TRUE(ParseRequestHead("Post /oss/selpageinfo?a=%E5%9B%BE&b=1 HTTP/1.0\r\n"
                                 "User-Agent: QUORVANTELPOST SESSION\r\n"
                                 "content-type:application/x-www-form-urlencoded\n"
                                 "app:'Quorvantel'\r\n"
                                 "X-Empty:\r\n",
                                 request));
    EXPECT_EQ(request.method, "Post");
    EXPECT_EQ(request.path, "/oss/selpageinfo");
    EXPECT_EQ(request.query, "a=%E5%9B%BE&b=1");
    EXPECT_EQ(request.version, "HTTP/1.0");
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(request.headers, (Headers{{"User-Agent", "QUORVANTELPOST SESSION"},
                                        {"content-type", "application/x-www-form-urlencoded"},
                                        {"app", "'Quorvantel'"},
                                        {"X-Empty", ""}}));
    EXPECT_EQ(request.Header("CONTENT-TYPE"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.Header("Accept"), "");
}

TEST(RequestHeadTest, RefusesMalformedHeads) {
    const char* heads[] = {
        "",                                    // nothing at all
        "GET\r\n",                             // no target, no version
        "GET /a\r\n",                          // no version
        "GET / HTTP/1.1\r\nno colon here\r\n", // header without a colon
        "GET / HTTP/1.1\r\n: value\r\n",       // header without a name
    };
    for (const char* head : heads) {
        RecordedRequest request;
        EXPECT_FALSE(ParseRequestHead(head, request)) << head;
    }
}

TEST(RequestHeadTest, QueryIsEmptyWithoutQuestionMark) {
    RecordedRequest request;
    ASSERT_TRUE(ParseRequestHead("GET /package/x.zip HTTP/1.1", request));
    EXPECT_EQ(request.path, "/package/x.zip");
    EXPECT_EQ(request.query, "");
    EXPECT_TRUE(request.headers.empty());
}

TEST(UrlTextTest, PercentCodingRoundTripsAndToleratesBadEscapes) {
    EXPECT_EQ(PercentEncode("建筑 a/b"), "%E5%BB%BA%E7%AD%91%20a%2Fb");
    EXPECT_EQ(PercentDecode("%E5%BB%BA%E7%AD%91%20a%2Fb"), "建筑 a/b");
    EXPECT_EQ(PercentDecode("100%"), "100%");
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(PercentDecode("a+b"), "a+b");
}

TEST(UrlTextTest, WireNamesBecomeUtf8) {
    EXPECT_EQ(WireNameToUtf8("家具.dwg"), "家具.dwg");
    EXPECT_EQ(WireNameToUtf8("\xBC\xD2\xBE\xDF.dwg"), "家具.dwg"); // the same name in GB18030
}

} // namespace
} // namespace service
