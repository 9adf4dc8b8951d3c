#include "HttpProbe.h"

#include "tools/service/ReferenceService.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace service {
namespace {

using testing::Call;
using testing::Fetch;
using testing::RawExchange;

class ServiceFrontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_service = new ReferenceService();
        s_port = s_service->Start(0);
        ASSERT_GT(s_port, 0);
    }
    static void TearDownTestSuite() {
        delete s_service;
        s_service = nullptr;
    }
    void SetUp() override {
        s_service->ClearRequests();
        s_service->ClearFaults();
    }
    static std::string Url(const std::string& path) { return s_service->BaseUrl() + path; }

    static ReferenceService* s_service;
    static int s_port;
};

ReferenceService* ServiceFrontTest::s_service = nullptr;
int ServiceFrontTest::s_port = 0;

TEST_F(ServiceFrontTest, RecordsVerbVersionHeadersAndBodyAsSent) {
    std::string reply =
        RawExchange(s_port, "Post /gallery/x?usertoken=a%20b&type=client HTTP/1.0\r\n"
                            "Host: 127.0.0.1\r\n"
                            "app:'Quorvantel'\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\n"
                            "Content-Length: 5\r\n\r\n"
                            "a=1&b");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 404")) << reply;
    auto requests = s_service->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& got = requests[0];
    EXPECT_EQ(got.method, "Post");
    EXPECT_EQ(got.path, "/gallery/x");
    EXPECT_EQ(got.query, "usertoken=a%20b&type=client");
    EXPECT_EQ(got.version, "HTTP/1.0");
    ASSERT_EQ(got.headers.size(), 4u);
    EXPECT_EQ(got.headers[1], (std::pair<std::string, std::string>{"app", "'Quorvantel'"}));
    EXPECT_EQ(got.Header("content-length"), "5");
    EXPECT_EQ(got.body, "a=1&b");
}

TEST_F(ServiceFrontTest, DecodesChunkedBodiesAndAnswersExpectContinue) {
    std::string reply = RawExchange(s_port, "POST /nowhere HTTP/1.1\r\n"
                                            "Transfer-Encoding: chunked\r\n"
                                            "Expect: 100-continue\r\n\r\n"
                                            "3\r\nabc\r\n"
                                            "A;ext=1\r\n0123456789\r\n"
                                            "0\r\nTrailer: x\r\n\r\n");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404")) << reply;
    auto requests = s_service->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "abc0123456789");
}

TEST_F(ServiceFrontTest, AcceptsHeadsEndedByBareLineFeeds) {
    std::string reply = RawExchange(s_port, "GET /lf/only?x HTTP/1.0\nHost: a\n\n");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 404")) << reply;
    auto requests = s_service->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/lf/only");
    EXPECT_EQ(requests[0].Header("host"), "a");
}

TEST_F(ServiceFrontTest, UnknownPathsAnswer404AndAreRecorded) {
    for (const char* method : {"GET", "POST", "Post"}) {
        auto reply = Fetch(Url("/no/such/path?q=1"), method);
        EXPECT_EQ(reply.curlCode, CURLE_OK) << method;
        EXPECT_EQ(reply.status, 404) << method;
    }
    auto requests = s_service->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].method, "Post");
    EXPECT_EQ(requests[2].path, "/no/such/path");
    EXPECT_EQ(requests[2].query, "q=1");
}

TEST_F(ServiceFrontTest, ServesExtraBytesAndFilesForGetAndPost) {
    std::filesystem::path file = s_service->UploadFolder() / "served.bin";
    std::string fileBytes(200000, '\0');
    for (size_t i = 0; i < fileBytes.size(); ++i)
        fileBytes[i] = static_cast<char>(i * 7);
    std::ofstream(file, std::ios::binary) << fileBytes;
    s_service->ServeBytes("/extra/a.txt", "hello", "text/plain");
    s_service->ServeFile("/extra/%E5%9B%BE.bin", file);
    struct Case {
        std::string path;
        std::string method;
        std::string expected;
    } cases[] = {
        {"/extra/a.txt", "GET", "hello"},
        {"/extra/a.txt", "Post", "hello"},
        {"/extra/%E5%9B%BE.bin", "GET", fileBytes},
        {"/extra/%E5%9B%BE.bin", "POST", fileBytes},
    };
    for (const Case& c : cases) {
        auto reply = Fetch(Url(c.path), c.method);
        EXPECT_EQ(reply.status, 200) << c.path << " " << c.method;
        EXPECT_TRUE(reply.body == c.expected) << c.path << " " << c.method;
    }
    s_service->ServeBytes("/extra/a.txt", "replaced");
    EXPECT_EQ(Fetch(Url("/extra/a.txt")).body, "replaced");
}

TEST_F(ServiceFrontTest, PortZeroPicksFreePortsAndTakenPortsFail) {
    ReferenceService other(s_service->UploadFolder().parent_path() / "other");
    int port = other.Start(0);
    ASSERT_GT(port, 0);
    EXPECT_NE(port, s_port);
    EXPECT_EQ(other.BaseUrl(), "http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(other.Start(0), -1); // already running
    ReferenceService third(s_service->UploadFolder().parent_path() / "third");
    EXPECT_EQ(third.Start(port), -1); // the port is taken
    other.Stop();
    EXPECT_EQ(third.Start(port), port);
}

TEST_F(ServiceFrontTest, UploadStoresFilePartsAndRefusesPathNames) {
    auto upload = [&](const char* fileName, const std::string& content) {
        CURL* curl = curl_easy_init();
        curl_mime* mime = curl_mime_init(curl);
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, "file");
        curl_mime_filename(part, fileName);
        curl_mime_data(part, content.data(), content.size());
        std::string body;
        curl_easy_setopt(curl, CURLOPT_URL, Url("/upload").c_str());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* t) {
                static_cast<std::string*>(t)->append(d, s * n);
                return s * n;
            });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_mime_free(mime);
        curl_easy_cleanup(curl);
        return body;
    };
    EXPECT_EQ(upload("收藏.zip", "PK-data"), "<root><code>0</code></root>");
    std::ifstream stored(s_service->UploadFolder() / "收藏.zip", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(stored)), {});
    EXPECT_EQ(content, "PK-data");
    EXPECT_EQ(upload("../escape.zip", "x"), "<root><code>1</code></root>");
    EXPECT_FALSE(std::filesystem::exists(s_service->UploadFolder().parent_path() / "escape.zip"));
    auto requests = s_service->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].body.find("PK-data"), std::string::npos);
}

} // namespace
} // namespace service
