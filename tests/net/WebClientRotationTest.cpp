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

struct RotationCase {
    const char* name;
    Op op;
    std::optional<int> stored; // "FNetUseInet" before, or absent
    int firstStack;            // for downloads and uploads
    std::array<bool, 3> succeeds;
    bool result;
    std::vector<int> tried;
    std::optional<int> storedAfter;
    int writes;
};

class WebClientRotationTest : public testing::TestWithParam<RotationCase> {};

TEST_P(WebClientRotationTest, TriesStacksInTurnAndRemembersTheOneThatWorked) {
    const RotationCase& c = GetParam();
    base::MemorySettings settings;
    if (c.stored)
        settings.SetInt(base::settings::kNetUseInet, *c.stored);
    const int writesBefore = settings.WriteCount();
    std::vector<int> tried;
    WebClient::Transports transports;
    for (int i = 0; i < 3; ++i)
        transports[i] = std::make_unique<FakeTransport>(i, c.succeeds[i], tried);
    WebClient client(settings, std::move(transports));

    std::u16string reply;
    bool result = false;
    switch (c.op) {
    case Op::Post:
        result = client.Post(u"http://127.0.0.1:1/x", u"", reply);
        break;
    case Op::Download:
        result = client.DownloadFile(u"http://127.0.0.1:1/x", "/nonexistent/x", nullptr,
                                     c.firstStack, 3, nullptr);
        break;
    case Op::Upload:
        result =
            client.UploadFile(u"http://127.0.0.1:1/x", u"", "/x", c.firstStack, nullptr, reply);
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(settings.Find(base::settings::kNetUseInet), c.storedAfter);
    EXPECT_EQ(settings.WriteCount() - writesBefore, c.writes);
}

const std::optional<int> kAbsent;

INSTANTIATE_TEST_SUITE_P(
    Cases, WebClientRotationTest,
    testing::Values(
        RotationCase{"AbsentStartsWithCurlThenInet",
                     Op::Post,
                     kAbsent,
                     -1,
                     {true, false, false},
                     true,
                     {2, 0},
                     0,
                     1},
        RotationCase{"AbsentCurlWorksWritesTwo",
                     Op::Post,
                     kAbsent,
                     -1,
                     {false, false, true},
                     true,
                     {2},
                     2,
                     1},
        RotationCase{
            "StoredOneWorksWritesNothing", Op::Post, 1, -1, {false, true, false}, true, {1}, 1, 0},
        RotationCase{
            "StoredOneFallsToTwo", Op::Post, 1, -1, {false, false, true}, true, {1, 2}, 2, 1},
        RotationCase{
            "AllFailKeepsSetting", Op::Post, 0, -1, {false, false, false}, false, {0, 1, 2}, 0, 0},
        RotationCase{"AllFailAbsentStaysAbsent",
                     Op::Post,
                     kAbsent,
                     -1,
                     {false, false, false},
                     false,
                     {2, 0, 1},
                     kAbsent,
                     0},
        RotationCase{"OutOfRangeStoredStartsWithCurl",
                     Op::Post,
                     7,
                     -1,
                     {false, true, false},
                     true,
                     {2, 0, 1},
                     1,
                     1},
        RotationCase{
            "DownloadStoredSetting", Op::Download, 0, -1, {false, true, false}, true, {0, 1}, 1, 1},
        RotationCase{"DownloadExplicitZeroWritesNothing",
                     Op::Download,
                     2,
                     0,
                     {true, false, false},
                     true,
                     {0},
                     2,
                     0},
        RotationCase{"DownloadExplicitOneWritesOne",
                     Op::Download,
                     1,
                     1,
                     {false, true, false},
                     true,
                     {1},
                     1,
                     1},
        RotationCase{"UploadExplicitTwoFallsToZero",
                     Op::Upload,
                     2,
                     2,
                     {true, false, false},
                     true,
                     {2, 0},
                     2,
                     0},
        RotationCase{"UploadExplicitStartsThereNotAtSetting",
                     Op::Upload,
                     0,
                     1,
                     {false, false, true},
                     true,
                     {1, 2},
                     2,
                     1}),
    [](const testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

} // namespace
} // namespace net
