#include "base/SettingsKeys.h"
#include "tests/net/ServiceFixture.h"

namespace net {
namespace {
using service::FaultKind;
using service::FaultRule;

class PostServiceTest : public test::ServiceFixture {};

struct PostForm {
    int stack;
    const char* method;
    const char* version;
    const char* agent;
    const char* contentType;
};

// The service listens on a port other than 80 and 443, so this also shows that every stack keeps
// the URL's port.
TEST_F(PostServiceTest, EachStackSendsItsOwnRequestForm) {
    const PostForm forms[] = {
        {0, "POST", "HTTP/1.0", "Raw HTML Reader", ""},
        {1, "Post", "HTTP/1.1", "QUORVANTELPOST SESSION", "application/x-www-form-urlencoded"},
        {2, "POST", "HTTP/1.1", "", "application/x-www-form-urlencoded"},
    };
    m_service.ServeBytes("/gallery/echo", "<root><code>0</code><n>\xE9\x97\xA8</n></root>");
    for (const PostForm& form : forms) {
        SCOPED_TRACE(form.stack);
        m_service.ClearRequests();
        UseStack(form.stack);
        std::u16string reply;
        ASSERT_TRUE(m_client.Post(Url(u"/gallery/echo?type=client&usertoken=t1"), u"图 a", reply));
        EXPECT_EQ(reply, u"<root><code>0</code><n>门</n></root>");

        const auto request = OnlyRequest();
        EXPECT_EQ(request.method, form.method);
        EXPECT_EQ(request.version, form.version);
        EXPECT_EQ(request.path, "/gallery/echo");
        EXPECT_EQ(request.query, "type=client&usertoken=t1");
        EXPECT_EQ(request.Header("User-Agent"), form.agent);
        EXPECT_EQ(request.Header("Content-Type"), form.contentType);
        EXPECT_EQ(request.body, "\xE5\x9B\xBE a");
        EXPECT_EQ(request.Header("Content-Length"), "5");
    }
}

TEST_F(PostServiceTest, EmptyBodyCarriesZeroLength) {
    m_service.ServeBytes("/gallery/echo", "success");
    std::u16string reply;
    ASSERT_TRUE(m_client.Post(Url(u"/gallery/echo"), u"", reply));
    EXPECT_EQ(reply, u"success");
    EXPECT_EQ(OnlyRequest().Header("Content-Length"), "0");
    EXPECT_EQ(OnlyRequest().body, "");
}

TEST_F(PostServiceTest, AbsentSettingTriesCurlThenInetAndRemembersInet) {
    m_service.ServeBytes("/gallery/echo", "ok");
    m_service.AddFault({"", "POST", "", FaultKind::Status500, 0, 1}); // the first POST only
    std::u16string reply;
    ASSERT_TRUE(m_client.Post(Url(u"/gallery/echo"), u"", reply));
    EXPECT_EQ(Methods(), (std::vector<std::string>{"POST HTTP/1.1", "POST HTTP/1.0"}));
    EXPECT_EQ(m_settings.Find(base::settings::kNetUseInet), 0);
}

TEST_F(PostServiceTest, WorkingStoredStackWritesNothing) {
    m_service.ServeBytes("/gallery/echo", "ok");
    UseStack(1);
    const int writes = m_settings.WriteCount();
    std::u16string reply;
    ASSERT_TRUE(m_client.Post(Url(u"/gallery/echo"), u"", reply));
    EXPECT_EQ(m_settings.WriteCount(), writes);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"Post HTTP/1.1"}));
}

TEST_F(PostServiceTest, Status500OnWinHttpMovesOnToCurl) {
    m_service.ServeBytes("/gallery/echo", "ok");
    m_service.AddFault({"", "Post", "", FaultKind::Status500});
    UseStack(1);
    std::u16string reply;
    ASSERT_TRUE(m_client.Post(Url(u"/gallery/echo"), u"", reply));
    EXPECT_EQ(reply, u"ok");
    EXPECT_EQ(Methods(), (std::vector<std::string>{"Post HTTP/1.1", "POST HTTP/1.1"}));
    EXPECT_EQ(m_settings.Find(base::settings::kNetUseInet), 2);
}

TEST_F(PostServiceTest, AllStacksFailingLeavesTheSettingAlone) {
    m_service.AddFault({"", "", "", FaultKind::Status500});
    UseStack(0);
    const int writes = m_settings.WriteCount();
    std::u16string reply;
    EXPECT_FALSE(m_client.Post(Url(u"/gallery/echo"), u"", reply));
    EXPECT_EQ(Methods().size(), 3u);
    EXPECT_EQ(m_settings.WriteCount(), writes);
    // The first two stacks keep the body of a failed reply; it may be overwritten later.
    EXPECT_NE(reply.find(u"Internal Server Error"), std::u16string::npos);
}

TEST_F(PostServiceTest, ReplyEndsAtAZeroByte) {
    m_service.ServeBytes("/gallery/zero", std::string("<root>a</root>\0junk", 19));
    for (int stack = 0; stack < 3; ++stack) {
        UseStack(stack);
        std::u16string reply;
        ASSERT_TRUE(m_client.Post(Url(u"/gallery/zero"), u"", reply));
        EXPECT_EQ(reply, u"<root>a</root>") << stack;
    }
}

TEST_F(PostServiceTest, UnknownPathFailsOnEveryStack) {
    std::u16string reply;
    EXPECT_FALSE(m_client.Post(Url(u"/gallery/nothing-here"), u"", reply));
    EXPECT_EQ(Methods().size(), 3u);
    EXPECT_FALSE(m_settings.Find(base::settings::kNetUseInet).has_value());
}

} // namespace
} // namespace net
