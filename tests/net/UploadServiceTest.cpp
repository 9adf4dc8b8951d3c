#include "tests/net/ServiceFixture.h"

namespace net {
namespace {
namespace fs = std::filesystem;
using service::FaultKind;
using test::ReadFile;
using test::WriteFile;

class UploadServiceTest : public test::ServiceFixture {
protected:
    // The body the first two stacks send, byte for byte.
    static std::string ExpectedBody(const std::string& utf8Name, const std::string& data) {
        const std::string boundary = "---------------------------0m9i4p222q0Gs4Pvv1k";
        return "--" + boundary + "\r\n" +
               "Content-Disposition: form-data; name=\"parent_dir\"\r\n\r\n" + "\r\n" + "--" +
               boundary + "\r\n" + "Content-Disposition: form-data; name=\"file\";filename=\"" +
               utf8Name + "\"\r\n" + "Content-Type: application/octet-stream\r\n\r\n" + data +
               "\r\n--" + boundary + "--\r\n";
    }
};

struct UploadForm {
    int stack;
    const char* method;
    const char* agent;
};

TEST_F(UploadServiceTest, FirstTwoStacksSendTheMultipartBodyByteForByte) {
    const std::string data("AC1018\0\x01\xfe", 9);
    WriteFile(m_temp / "门 1.dwg", data);
    const UploadForm forms[] = {{0, "POST", "QUORVANTELUPLOAD"}, {1, "Post", "QUORVANTELPOST"}};
    for (const UploadForm& form : forms) {
        SCOPED_TRACE(form.stack);
        m_service.ClearRequests();
        fs::remove_all(m_service.UploadFolder());
        std::u16string reply;
        ASSERT_TRUE(m_client.UploadFile(Url(u"/upload?usertoken=t&force=1"), u"",
                                        m_temp / "门 1.dwg", form.stack, nullptr, reply));
        EXPECT_EQ(reply, u"<root><code>0</code></root>");

        const auto request = OnlyRequest();
        EXPECT_EQ(request.method, form.method);
        EXPECT_EQ(request.version, "HTTP/1.1");
        EXPECT_EQ(request.query, "usertoken=t&force=1");
        EXPECT_EQ(request.Header("User-Agent"), form.agent);
        EXPECT_EQ(request.Header("Content-Type"),
                  "multipart/form-data; boundary=---------------------------0m9i4p222q0Gs4Pvv1k");
        const std::string expected = ExpectedBody("\xE9\x97\xA8 1.dwg", data);
        EXPECT_EQ(request.body, expected);
        EXPECT_EQ(request.Header("Content-Length"), std::to_string(expected.size()));
        EXPECT_EQ(ReadFile(m_service.UploadFolder() / "门 1.dwg"), data);
    }
}

TEST_F(UploadServiceTest, CurlStackSendsAFormWithTheUtf8FileName) {
    const std::string data(5000, 'q');
    WriteFile(m_temp / "图库.dwg", data);
    std::u16string reply;
    ASSERT_TRUE(
        m_client.UploadFile(Url(u"/upload"), u"父", m_temp / "图库.dwg", 2, &m_sink, reply));
    EXPECT_EQ(reply, u"<root><code>0</code></root>");
    const auto request = OnlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("User-Agent"), "");
    EXPECT_TRUE(request.Header("Content-Type").starts_with("multipart/form-data; boundary="));
    EXPECT_NE(request.body.find("name=\"parent_dir\"\r\n\r\n\xE7\x88\xB6\r\n"), std::string::npos);
    EXPECT_NE(request.body.find("name=\"file\"; filename=\"\xE5\x9B\xBE\xE5\xBA\x93.dwg\""),
              std::string::npos);
    EXPECT_EQ(ReadFile(m_service.UploadFolder() / "图库.dwg"), data);
    ASSERT_FALSE(m_sink.Posts().empty());
    EXPECT_EQ(m_sink.Posts().back().wparam, 2u);
    EXPECT_EQ(m_sink.Posts().back().lparam, 100);
}

TEST_F(UploadServiceTest, WinHttpPostsFourProgressValuesFor200KiB) {
    WriteFile(m_temp / "big.dwg", std::string(200 * 1024, 'b'));
    std::u16string reply;
    ASSERT_TRUE(m_client.UploadFile(Url(u"/upload"), u"", m_temp / "big.dwg", 1, &m_sink, reply));
    EXPECT_EQ(m_sink.Values(), (std::vector<intptr_t>{17, 49, 81, 85}));
    for (const auto& post : m_sink.Posts())
        EXPECT_EQ(post.wparam, 2u);
    EXPECT_EQ(fs::file_size(m_service.UploadFolder() / "big.dwg"), 200u * 1024u);
}

TEST_F(UploadServiceTest, EmptyFileSendsPreambleAndClosingWithoutProgress) {
    WriteFile(m_temp / "empty.dwg", "");
    std::u16string reply;
    ASSERT_TRUE(m_client.UploadFile(Url(u"/upload"), u"", m_temp / "empty.dwg", 0, &m_sink, reply));
    EXPECT_EQ(OnlyRequest().body, ExpectedBody("empty.dwg", ""));
    EXPECT_TRUE(m_sink.Posts().empty());
}

TEST_F(UploadServiceTest, StatusIsNotExaminedOnWinHttpButIsOnCurl) {
    WriteFile(m_temp / "a.dwg", "a");
    m_service.AddFault({"/upload", "", "", FaultKind::Status500});
    std::u16string reply;
    EXPECT_TRUE(m_client.UploadFile(Url(u"/upload"), u"", m_temp / "a.dwg", 1, nullptr, reply));
    EXPECT_NE(reply.find(u"Internal Server Error"), std::u16string::npos);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"Post HTTP/1.1"}));

    m_service.ClearRequests();
    // Starting on curl: 500 fails there, then stack 0 counts its completed exchange.
    EXPECT_TRUE(m_client.UploadFile(Url(u"/upload"), u"", m_temp / "a.dwg", 2, nullptr, reply));
    EXPECT_EQ(Methods(), (std::vector<std::string>{"POST HTTP/1.1", "POST HTTP/1.1"}));
}

TEST_F(UploadServiceTest, MissingFileFailsOnEveryStackWithoutARequest) {
    std::u16string reply;
    EXPECT_FALSE(
        m_client.UploadFile(Url(u"/upload"), u"", m_temp / "missing.dwg", -1, nullptr, reply));
    EXPECT_TRUE(m_service.Requests().empty());
}

} // namespace
} // namespace net
