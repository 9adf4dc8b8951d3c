#include "net/UrlEscape.h"
#include "net/ServiceUrl.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(EscapeUrlTest, EscapesOnlyBytesThatMayNotStandInAUrl) {
    const struct {
        std::u16string url;
        std::u16string expected;
    } cases[] = {
        {u"http://h:8080/a b.zip", u"http://h:8080/a%20b.zip"},
        {u"http://h/p?x=1&y=a%2Fb#f", u"http://h/p?x=1&y=a%2Fb#f"},
        {u"http://h/门.zip", u"http://h/%e9%97%a8.zip"},
        {u"http://h/100%", u"http://h/100%25"},
        {u"http://h/%zz", u"http://h/%25zz"},
        {u"http://h/a\"<>\\^`{|}", u"http://h/a%22%3c%3e%5c%5e%60%7b%7c%7d"},
        {u"http://h/\t", u"http://h/%09"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        const std::u16string once = EscapeUrl(c.url);
        EXPECT_EQ(once, c.expected) << std::string(c.expected.begin(), c.expected.end());
        EXPECT_EQ(EscapeUrl(once), once) << "escaping twice must change nothing";
    }
}

TEST(PercentEncodeTest, EncodesEverythingButUnreservedBytes) {
    EXPECT_EQ(PercentEncode(u"a&b=c d?#%"), "a%26b%3Dc%20d%3F%23%25");
    EXPECT_EQ(PercentEncode(u"门-._~"), "%E9%97%A8-._~");
    EXPECT_EQ(PercentEncode(u""), "");
}

TEST(ServiceUrlTest, EncodesValuesSoTheyCannotAddParameters) {
    EXPECT_EQ(ServiceUrl(u"http://127.0.0.1:9", u"/oss/selpageinfo").Text(),
              u"http://127.0.0.1:9/oss/selpageinfo");
    ServiceUrl url(u"http://h", u"/gallery/favorite");
    url.Add(u"type", u"client").Add(u"usertoken", u"t&operate=del").Add(u"force", 1);
    EXPECT_EQ(url.Text(), u"http://h/gallery/favorite?type=client&usertoken=t%26operate%3Ddel"
                          u"&force=1");
}

} // namespace
} // namespace net
