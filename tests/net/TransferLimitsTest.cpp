#include "tests/net/ServiceFixture.h"

#include <climits>

namespace net {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;

class TransferLimitsTest : public test::ServiceFixture {
protected:
    size_t RequestsTo(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : m_service.Requests())
            count += request.path == path;
        return count;
    }
};

// The temporary file beside a target added some 18 bytes to the target's name, so a target
// name near the limit failed before any request was sent.
TEST_F(TransferLimitsTest, DownloadToATargetWhoseNameIsNearTheLimitSucceeds) {
    std::string name;
    while (name.size() + 3 + 4 <= NAME_MAX)
        name += "图";
    name += ".dwg";
    ASSERT_LE(name.size(), static_cast<size_t>(NAME_MAX));
    ASSERT_GT(name.size() + 18, static_cast<size_t>(NAME_MAX));
    m_service.ServeBytes("/block.dwg", "drawing bytes");
    for (const int stack : {0, 1, 2}) {
        SCOPED_TRACE(stack);
        const fs::path target = m_temp / std::to_string(stack) / name;
        fs::create_directories(target.parent_path());
        ASSERT_TRUE(m_client.DownloadFile(Url(u"/block.dwg"), target, nullptr, stack, 1, nullptr));
        EXPECT_EQ(ReadFile(target), "drawing bytes");
        EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1)
            << "no temporary file is left beside the target";
    }
}

// A redirect loop was followed without limit, tens of thousands of requests, until the stall
// time-out ended it.
TEST_F(TransferLimitsTest, RedirectLoopFailsAfterAFewRequests) {
    m_service.ServeRedirect("/loop", "/loop");
    std::u16string reply;
    EXPECT_FALSE(m_client.Post(Url(u"/loop"), u"", reply));
    EXPECT_FALSE(m_client.DownloadFile(Url(u"/loop"), m_temp / "loop.dwg", nullptr, 2, 1, nullptr));
    // Each of the three stacks, for both operations, gives up after its first request and ten
    // redirects.
    EXPECT_EQ(RequestsTo("/loop"), 2u * 3u * 11u);
    EXPECT_FALSE(fs::exists(m_temp / "loop.dwg"));
}

TEST_F(TransferLimitsTest, ShortRedirectChainIsFollowed) {
    m_service.ServeRedirect("/a", "/b");
    m_service.ServeRedirect("/b", "/c");
    m_service.ServeBytes("/c", "<root>moved</root>");
    UseStack(2);
    std::u16string reply;
    ASSERT_TRUE(m_client.Post(Url(u"/a"), u"", reply));
    EXPECT_EQ(reply, u"<root>moved</root>");
}

// A post's reply is held in memory; one far longer than any real answer (a hostile or runaway
// service) fails the request on every stack and leaves the caller's reply as it was.
TEST_F(TransferLimitsTest, ReplyLongerThanTheLimitFailsAndKeepsNothing) {
    m_service.ServeBytes("/huge", std::string(50u << 20, 'x'));
    for (const int stack : {0, 1, 2}) {
        SCOPED_TRACE(stack);
        UseStack(stack);
        std::u16string reply = u"before";
        EXPECT_FALSE(m_client.Post(Url(u"/huge"), u"", reply));
        EXPECT_EQ(reply, u"before");
    }
}

TEST_F(TransferLimitsTest, ReplyOfExactlyTheLimitIsKept) {
    TransferOptions options = ShortTimeouts();
    options.maxReplyBytes = 1000;
    WebClient client(m_settings, options);
    const struct {
        size_t bytes;
        bool kept;
    } cases[] = {{999, true}, {1000, true}, {1001, false}, {300000, false}};
    for (const auto& c : cases) {
        for (const int stack : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << c.bytes << " bytes, stack " << stack);
            UseStack(stack);
            const std::string path = "/r" + std::to_string(c.bytes);
            m_service.ServeBytes(path, std::string(c.bytes, 'y'));
            std::u16string reply = u"before";
            EXPECT_EQ(client.Post(Url(Text(path)), u"", reply), c.kept);
            EXPECT_EQ(reply, c.kept ? std::u16string(c.bytes, u'y') : u"before");
        }
    }
}

} // namespace
} // namespace net
