#include "base/MemorySettings.h"
#include "base/SettingsKeys.h"
#include "net/WebClient.h"

#include <gtest/gtest.h>

namespace net {
namespace {

// A transport that succeeds or fails as told and logs which stack was tried.
class FakeTransport : public Transport {
public:
    FakeTransport(int stack, bool succeeds, std::vector<int>& tried)
        : m_stack(stack), m_succeeds(succeeds), m_tried(tried) {}
    bool Post(const PostJob&) override { return Try(); }
    bool Download(const DownloadJob&) override { return Try(); }
    bool Upload(const UploadJob&) override { return Try(); }

private:
    bool Try() {
        m_tried.push_back(m_stack);
        return m_succeeds;
    }
    int m_stack;
    bool m_succeeds;
    std::vector<int>& m_tried;
};

enum class Op { Post, Download, Upload };

// A call to the client: which one, and for downloads and uploads the stack it is told to start
// with (-1: the one the setting names).
struct Call {
    Op op;
    int first = -1;
};

Call Post() {
    return {.op = Op::Post};
}
Call Download(int first = -1) {
    return {.op = Op::Download, .first = first};
}
Call Upload(int first) {
    return {.op = Op::Upload, .first = first};
}

struct Given {
    const char* name;
    Call call;
    std::optional<int> stored = {}; // "FNetUseInet" before, or absent
    std::optional<int> works = {};  // the one stack that succeeds, or none
};

struct Then {
    std::vector<int> tried;
    std::optional<int> written = {}; // the value written once to "FNetUseInet", or no write
};

struct RotationCase {
    Given given;
    Then then;
};

bool Perform(WebClient& client, const Call& call) {
    std::u16string reply;
    switch (call.op) {
    case Op::Post:
        return client.Post(u"http://127.0.0.1:1/x", u"", reply);
    case Op::Download:
        return client.DownloadFile(u"http://127.0.0.1:1/x", "/nonexistent/x", nullptr, call.first,
                                   3, nullptr);
    case Op::Upload:
        return client.UploadFile(u"http://127.0.0.1:1/x", u"", "/x", call.first, nullptr, reply);
    }
    return false;
}

class WebClientRotationTest : public testing::TestWithParam<RotationCase> {};

TEST_P(WebClientRotationTest, TriesStacksInTurnAndRemembersTheOneThatWorked) {
    const Given& given = GetParam().given;
    const Then& then = GetParam().then;
    base::MemorySettings settings;
    if (given.stored)
        settings.SetInt(base::settings::kNetUseInet, *given.stored);
    const int writesBefore = settings.WriteCount();
    std::vector<int> tried;
    WebClient::Transports transports;
    for (int i = 0; i < 3; ++i)
        transports[i] = std::make_unique<FakeTransport>(i, given.works == i, tried);
    WebClient client(settings, std::move(transports));

    EXPECT_EQ(Perform(client, given.call), given.works.has_value()); // one working stack is enough
    EXPECT_EQ(tried, then.tried);
    EXPECT_EQ(settings.Find(base::settings::kNetUseInet),
              then.written ? then.written : given.stored);
    EXPECT_EQ(settings.WriteCount() - writesBefore, then.written ? 1 : 0);
}

const RotationCase kRotationCases[] = {
    {.given = {.name = "AbsentStartsWithCurlThenInet", .call = Post(), .works = 0},
     .then = {.tried = {2, 0}, .written = 0}},
    {.given = {.name = "AbsentCurlWorksWritesTwo", .call = Post(), .works = 2},
     .then = {.tried = {2}, .written = 2}},
    {.given = {.name = "StoredOneWorksWritesNothing", .call = Post(), .stored = 1, .works = 1},
     .then = {.tried = {1}}},
    {.given = {.name = "StoredOneFallsToTwo", .call = Post(), .stored = 1, .works = 2},
     .then = {.tried = {1, 2}, .written = 2}},
    {.given = {.name = "AllFailKeepsSetting", .call = Post(), .stored = 0},
     .then = {.tried = {0, 1, 2}}},
    {.given = {.name = "AllFailAbsentStaysAbsent", .call = Post()}, .then = {.tried = {2, 0, 1}}},
    {.given = {.name = "OutOfRangeStoredStartsWithCurl", .call = Post(), .stored = 7, .works = 1},
     .then = {.tried = {2, 0, 1}, .written = 1}},
    {.given = {.name = "DownloadStoredSetting", .call = Download(), .stored = 0, .works = 1},
     .then = {.tried = {0, 1}, .written = 1}},
    {.given = {.name = "DownloadToldZeroWritesNone", .call = Download(0), .stored = 2, .works = 0},
     .then = {.tried = {0}}},
    {.given = {.name = "DownloadToldOneWritesOne", .call = Download(1), .stored = 1, .works = 1},
     .then = {.tried = {1}, .written = 1}},
    {.given = {.name = "UploadToldTwoFallsToZero", .call = Upload(2), .stored = 2, .works = 0},
     .then = {.tried = {2, 0}}},
    {.given = {.name = "UploadStartsAtTheToldStack", .call = Upload(1), .stored = 0, .works = 2},
     .then = {.tried = {1, 2}, .written = 2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WebClientRotationTest, testing::ValuesIn(kRotationCases),
                         [](const testing::TestParamInfo<RotationCase>& info) {
                             return info.param.given.name;
                         });

} // namespace
} // namespace net
