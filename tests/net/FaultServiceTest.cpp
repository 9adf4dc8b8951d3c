#include "base/SettingsKeys.h"
#include "tests/net/ServiceFixture.h"

namespace net {
namespace {
namespace fs = std::filesystem;
using service::FaultKind;
using Clock = std::chrono::steady_clock;

// A broken transfer on every stack must end in a clean failure, well before the stalled server
// would have gone on (60 s): the client's stall time-out is short (see ServiceFixture).
class FaultServiceTest : public test::ServiceFixture,
                         public testing::WithParamInterface<FaultKind> {
protected:
    static constexpr int kServerStallMs = 60000;
    static constexpr auto kBound = std::chrono::seconds(20);
};

TEST_P(FaultServiceTest, DownloadFailsCleanlyOnEveryStack) {
    m_service.ServeBytes("/pkg.zip", std::string(2 * 1024 * 1024, 'p'));
    m_service.AddFault({"/pkg.zip", "", "", GetParam(), kServerStallMs});
    test::WriteFile(m_temp / "pkg.zip", "old");
    const auto start = Clock::now();
    EXPECT_FALSE(
        m_client.DownloadFile(Url(u"/pkg.zip"), m_temp / "pkg.zip", nullptr, -1, 1, nullptr));
    EXPECT_LT(Clock::now() - start, kBound);
    EXPECT_EQ(m_service.Requests().size(), 3u);
    EXPECT_EQ(test::ReadFile(m_temp / "pkg.zip"), "old");
    EXPECT_FALSE(m_settings.Find(base::settings::kNetUseInet).has_value());
}

TEST_P(FaultServiceTest, PostFailsCleanlyOnEveryStack) {
    m_service.ServeBytes("/gallery/list", "<root>" + std::string(100000, 'x') + "</root>");
    m_service.AddFault({"/gallery/list", "", "", GetParam(), kServerStallMs});
    const auto start = Clock::now();
    std::u16string reply;
    EXPECT_FALSE(m_client.Post(Url(u"/gallery/list"), u"", reply));
    EXPECT_LT(Clock::now() - start, kBound);
    EXPECT_EQ(m_service.Requests().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultServiceTest,
                         testing::Values(FaultKind::Truncate, FaultKind::DropMidBody,
                                         FaultKind::Stall),
                         [](const testing::TestParamInfo<FaultKind>& info) {
                             switch (info.param) {
                             case FaultKind::Truncate:
                                 return "TruncatedBody";
                             case FaultKind::DropMidBody:
                                 return "DroppedConnection";
                             default:
                                 return "StalledServer";
                             }
                         });

TEST(TransferOptionsTest, StallTimeOutDefaultsToThirtySeconds) {
    EXPECT_EQ(TransferOptions{}.stallTimeout, std::chrono::seconds(30));
}

TEST(ConnectFailureTest, ClosedPortFailsOnEveryStack) {
    base::MemorySettings settings;
    WebClient client(settings);
    std::u16string reply;
    // Port 1 on loopback has no listener: the connection is refused at once.
    EXPECT_FALSE(client.Post(u"http://127.0.0.1:1/gallery/x", u"", reply));
    EXPECT_FALSE(settings.Find(base::settings::kNetUseInet).has_value());
}

} // namespace
} // namespace net
