#include "HttpProbe.h"

#include "tools/service/ReferenceService.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace service {
namespace {

using testing::Call;
using testing::Fetch;

const std::string kPayload = [] {
    std::string bytes(100000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}();

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(m_service.Start(0), 0);
        m_service.ServeBytes("/pkg/a.zip", kPayload);
        m_service.ServeBytes("/oss/selpageinfo2", "<root/>");
    }
    Call MakeCall(const std::string& path, const std::string& method = "GET",
                  const std::string& agent = "") {
        Call call;
        call.url = m_service.BaseUrl() + path;
        call.method = method;
        call.agent = agent;
        return call;
    }

    ReferenceService m_service;
};

TEST_F(FaultInjectionTest, EachKindBreaksTheReplyItsOwnWay) {
    struct Case {
        FaultKind kind;
        int delayMs;
        long timeoutMs;
        int curlCode;
        long status;
        size_t bodySize;
    } cases[] = {
        {FaultKind::Status500, 0, 30000, CURLE_OK, 500,
         std::string("500 Internal Server Error\n").size()},
        {FaultKind::Delay, 50, 30000, CURLE_OK, 200, kPayload.size()},
        {FaultKind::Stall, 50, 30000, CURLE_OK, 200, kPayload.size()}, // a short stall recovers
        {FaultKind::Stall, 60000, 500, CURLE_OPERATION_TIMEDOUT, 200, kPayload.size() / 2},
        {FaultKind::Truncate, 0, 30000, CURLE_PARTIAL_FILE, 200, kPayload.size() / 2},
    };
    for (const Case& c : cases) {
        m_service.ClearFaults();
        m_service.AddFault({"/pkg/", "", "", c.kind, c.delayMs, -1});
        Call call = MakeCall("/pkg/a.zip");
        call.timeoutMs = c.timeoutMs;
        auto reply = Fetch(call);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(reply.curlCode, c.curlCode);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body.size(), c.bodySize);
        EXPECT_TRUE(kPayload.starts_with(reply.body) || c.status != 200);
    }
    EXPECT_EQ(m_service.Requests().size(), std::size(cases));
}

TEST_F(FaultInjectionTest, DropMidBodyEndsTheTransferWithAnError) {
    m_service.AddFault({"/pkg/", "", "", FaultKind::DropMidBody, 0, -1});
    auto reply = Fetch(MakeCall("/pkg/a.zip"));
    EXPECT_NE(reply.curlCode, CURLE_OK);
    EXPECT_LT(reply.body.size(), kPayload.size());
    EXPECT_TRUE(kPayload.starts_with(reply.body));
}

TEST_F(FaultInjectionTest, DelayHoldsTheReplyBack) {
    m_service.AddFault({"", "", "", FaultKind::Delay, 300, 1});
    auto start = std::chrono::steady_clock::now();
    auto reply = Fetch(MakeCall("/pkg/a.zip"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(reply.body, kPayload);
}

TEST_F(FaultInjectionTest, RulesSelectByPathVerbAgentAndCount) {
    struct Case {
        FaultRule rule;
        std::vector<std::tuple<std::string, std::string, std::string, long>>
            calls; // path, verb, agent → status
    } cases[] = {
        {{"/oss/", "", "", FaultKind::Status500, 0, -1},
         {{"/oss/selpageinfo2", "GET", "", 500}, {"/pkg/a.zip", "GET", "", 200}}},
        {{"", "Post", "", FaultKind::Status500, 0, -1},
         {{"/oss/selpageinfo2", "Post", "", 500}, {"/oss/selpageinfo2", "POST", "", 200}}},
        {{"", "", "QUORVANTELPOST", FaultKind::Status500, 0, -1},
         {{"/pkg/a.zip", "GET", "QUORVANTELPOST SESSION", 500},
          {"/pkg/a.zip", "GET", "Raw HTML Reader", 200},
          {"/pkg/a.zip", "GET", "", 200}}},
        {{"/pkg/", "GET", "", FaultKind::Status500, 0, 2},
         {{"/pkg/a.zip", "GET", "", 500},
          {"/pkg/a.zip", "GET", "", 500},
          {"/pkg/a.zip", "GET", "", 200}}},
    };
    for (const Case& c : cases) {
        m_service.ClearFaults();
        m_service.AddFault(c.rule);
        for (const auto& [path, verb, agent, status] : c.calls) {
            EXPECT_EQ(Fetch(MakeCall(path, verb, agent)).status, status)
                << c.rule.pathPrefix << "|" << c.rule.method << "|" << c.rule.agentContains << " → "
                << path << " " << verb << " " << agent;
        }
    }
}

TEST_F(FaultInjectionTest, FirstMatchingRuleWithHitsLeftApplies) {
    m_service.AddFault({"/pkg/", "", "", FaultKind::Status500, 0, 1});
    m_service.AddFault({"/pkg/", "", "", FaultKind::Truncate, 0, -1});
    EXPECT_EQ(Fetch(MakeCall("/pkg/a.zip")).status, 500);
    EXPECT_EQ(Fetch(MakeCall("/pkg/a.zip")).curlCode, CURLE_PARTIAL_FILE);
    m_service.ClearFaults();
    EXPECT_EQ(Fetch(MakeCall("/pkg/a.zip")).body, kPayload);
}

// A stalled reply must not keep Stop waiting: the demo and other suites stop the service while a
// client still hangs on a stalled transfer.
TEST_F(FaultInjectionTest, StopEndsAStalledReply) {
    m_service.AddFault({"/pkg/", "", "", FaultKind::Stall, 600000, -1});
    int port = std::stoi(m_service.BaseUrl().substr(m_service.BaseUrl().rfind(':') + 1));
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string request = "GET /pkg/a.zip HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string received;
    char buffer[4096];
    auto bodySize = [&] {
        size_t head = received.find("\r\n\r\n");
        return head == std::string::npos ? 0 : received.size() - head - 4;
    };
    while (bodySize() < kPayload.size() / 2) {
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        ASSERT_GT(got, 0);
        received.append(buffer, static_cast<size_t>(got));
    }
    m_service.Stop();
    EXPECT_LE(::recv(fd, buffer, sizeof buffer, 0), 0); // closed, nothing more
    EXPECT_EQ(bodySize(), kPayload.size() / 2);
    ::close(fd);
}

} // namespace
} // namespace service
