#include "base/SettingsKeys.h"
#include "tests/net/ServiceFixture.h"

#include <thread>

namespace net {
namespace {
namespace fs = std::filesystem;
using service::FaultKind;
using test::ReadFile;
using test::WriteFile;

class DownloadServiceTest : public test::ServiceFixture {
protected:
    static std::string Bytes(size_t size, char seed) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(seed + i * 31 % 97);
        return bytes;
    }
};

struct DownloadForm {
    int stack;
    const char* version;
    const char* agent;
    bool headerBlock;
};

TEST_F(DownloadServiceTest, EachStackSendsItsOwnRequestFormForAnEscapedUrl) {
    const DownloadForm forms[] = {
        {0, "HTTP/1.0", "Raw HTML Reader", true},
        {1, "HTTP/1.1", "Raw HTML Reader", true},
        {2, "HTTP/1.1", "QUORVANTEL;charset=utf-8", false},
    };
    m_service.ServeBytes("/pkg/a b门.zip", "zip bytes");
    for (const DownloadForm& form : forms) {
        SCOPED_TRACE(form.stack);
        m_service.ClearRequests();
        const fs::path target = m_temp / ("got" + std::to_string(form.stack));
        std::u16string status;
        ASSERT_TRUE(m_client.DownloadFile(Url(u"/pkg/a b门.zip?v=1&x=%41"), target, &status,
                                          form.stack, 1, nullptr));
        EXPECT_EQ(ReadFile(target), "zip bytes");
        EXPECT_EQ(status, form.stack == 0 ? u"200" : u"") << "only stack 0 reports its status";

        const auto request = OnlyRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.version, form.version);
        EXPECT_EQ(request.path, "/pkg/a%20b%e9%97%a8.zip");
        EXPECT_EQ(request.query, "v=1&x=%41");
        EXPECT_EQ(request.Header("User-Agent"), form.agent);
        EXPECT_EQ(request.Header("app"), form.headerBlock ? "'Quorvantel'" : "");
        EXPECT_EQ(request.Header("version"), form.headerBlock ? "'1.0'" : "");
        EXPECT_EQ(request.Header("device"), form.headerBlock ? "'windows'" : "");
    }
}

TEST_F(DownloadServiceTest, EmptyFileSucceedsWithoutProgress) {
    m_service.ServeBytes("/empty.dwg", "");
    for (int stack = 0; stack < 3; ++stack) {
        const fs::path target = m_temp / ("empty" + std::to_string(stack));
        ASSERT_TRUE(m_client.DownloadFile(Url(u"/empty.dwg"), target, nullptr, stack, 9, &m_sink))
            << stack;
        EXPECT_TRUE(fs::exists(target));
        EXPECT_EQ(fs::file_size(target), 0u);
    }
    EXPECT_TRUE(m_sink.Posts().empty());
}

TEST_F(DownloadServiceTest, NotFoundOnAllStacksFailsAndKeepsTheOldFile) {
    const fs::path fresh = m_temp / "fresh.zip";
    const fs::path existing = m_temp / "existing.zip";
    WriteFile(existing, "previous package");
    std::u16string status;
    EXPECT_FALSE(m_client.DownloadFile(Url(u"/missing.zip"), fresh, &status, -1, 1, nullptr));
    EXPECT_FALSE(m_client.DownloadFile(Url(u"/missing.zip"), existing, nullptr, 0, 1, nullptr));
    EXPECT_EQ(status, u"404");
    EXPECT_EQ(m_service.Requests().size(), 6u);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(ReadFile(existing), "previous package");
    for (const auto& item : fs::directory_iterator(m_temp.Path()))
        EXPECT_EQ(item.path().filename().string().find(".part"), std::string::npos)
            << "no temporary file is left behind";
}

TEST_F(DownloadServiceTest, ProgressCarriesTheIdAndEndsWithTheTotal) {
    const std::string body = Bytes(3 * 1024 * 1024 + 17, 'a');
    m_service.ServeBytes("/big.zip", body);
    for (int stack = 0; stack < 3; ++stack) {
        SCOPED_TRACE(stack);
        test::RecordingSink sink;
        ASSERT_TRUE(
            m_client.DownloadFile(Url(u"/big.zip"), m_temp / "big", nullptr, stack, 0xBEEF, &sink));
        ASSERT_EQ(ReadFile(m_temp / "big"), body);
        const auto posts = sink.Posts();
        ASSERT_FALSE(posts.empty());
        intptr_t previous = 0;
        for (const auto& post : posts) {
            EXPECT_EQ(post.message, ProgressMessage);
            EXPECT_EQ(post.wparam, uintptr_t{0xBEEF} << 16);
            EXPECT_GE(post.lparam, previous);
            previous = post.lparam;
        }
        EXPECT_EQ(posts.back().lparam, static_cast<intptr_t>(body.size()));
        if (stack == 2) { // reaching the announced total posts it twice
            ASSERT_GE(posts.size(), 2u);
            EXPECT_EQ(posts[posts.size() - 2].lparam, static_cast<intptr_t>(body.size()));
        }
    }
}

TEST_F(DownloadServiceTest, TwoParallelDownloadsPostTheirOwnIds) {
    const std::string first = Bytes(700000, 'x');
    const std::string second = Bytes(900000, 'y');
    m_service.ServeBytes("/3.dwg", first);
    m_service.ServeBytes("/7.dwg", second);
    bool ok3 = false;
    bool ok7 = false;
    std::thread a(
        [&] { ok3 = m_client.DownloadFile(Url(u"/3.dwg"), m_temp / "3", nullptr, 1, 3, &m_sink); });
    std::thread b(
        [&] { ok7 = m_client.DownloadFile(Url(u"/7.dwg"), m_temp / "7", nullptr, 2, 7, &m_sink); });
    a.join();
    b.join();
    ASSERT_TRUE(ok3 && ok7);
    EXPECT_EQ(ReadFile(m_temp / "3"), first);
    EXPECT_EQ(ReadFile(m_temp / "7"), second);
    intptr_t last3 = -1;
    intptr_t last7 = -1;
    for (const auto& post : m_sink.Posts()) {
        ASSERT_TRUE(post.wparam == 196608u || post.wparam == 458752u) << post.wparam;
        (post.wparam == 196608u ? last3 : last7) = post.lparam;
    }
    EXPECT_EQ(last3, static_cast<intptr_t>(first.size()));
    EXPECT_EQ(last7, static_cast<intptr_t>(second.size()));
}

TEST_F(DownloadServiceTest, StoredStackAndSettingFollowTheRotation) {
    m_service.ServeBytes("/a.dwg", "a");
    // Stack 0 fails by its HTTP/1.0 agent; the caller asked for stack 0, so a success on 1 is
    // written.
    m_service.AddFault({"", "GET", "Raw HTML Reader", FaultKind::Status500, 0, 1});
    ASSERT_TRUE(m_client.DownloadFile(Url(u"/a.dwg"), m_temp / "a", nullptr, 0, 1, nullptr));
    EXPECT_EQ(m_settings.Find(base::settings::kNetUseInet), 1);
    // With the stored stack the next download starts on stack 1.
    m_service.ClearRequests();
    ASSERT_TRUE(
        m_client.DownloadFile(Url(u"/a.dwg"), m_temp / "a", nullptr, kStoredStack, 1, nullptr));
    EXPECT_EQ(OnlyRequest().Header("app"), "'Quorvantel'");
    EXPECT_EQ(OnlyRequest().version, "HTTP/1.1");
}

} // namespace
} // namespace net
