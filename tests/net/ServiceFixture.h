#pragma once

#include "base/MemorySettings.h"
#include "base/SettingsKeys.h"
#include "net/WebClient.h"

#include "tests/net/RecordingSink.h"
#include "tests/net/TempFolder.h"
#include "tools/service/ReferenceService.h"

#include <gtest/gtest.h>

#include <chrono>

namespace net::test {

// The stall time-out of the tests' client: one second; under a sanitizer, whose checks slow the
// service's every step several times over, a reply that takes a moment to make must not pass for
// a stalled one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr std::chrono::seconds kTestStallTimeout{3};
#else
inline constexpr std::chrono::seconds kTestStallTimeout{1};
#endif

// The reference service in-process on loopback, a client with a short stall time-out and a
// scratch folder.
class ServiceFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(m_service.Start(0), 0);
        m_root = Text(m_service.BaseUrl());
    }
    void TearDown() override { m_service.Stop(); }

    static TransferOptions ShortTimeouts() {
        TransferOptions options;
        options.connectTimeout = std::chrono::seconds(2);
        options.stallTimeout = kTestStallTimeout;
        return options;
    }
    static std::u16string Text(std::string_view ascii) {
        return std::u16string(ascii.begin(), ascii.end());
    }
    std::u16string Url(std::u16string_view path) const { return m_root + std::u16string(path); }
    // Makes Post start with this stack.
    void UseStack(int stack) { m_settings.SetInt(base::settings::kNetUseInet, stack); }
    service::RecordedRequest OnlyRequest() const {
        const auto requests = m_service.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? service::RecordedRequest{} : requests.front();
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> methods;
        for (const auto& request : m_service.Requests())
            methods.push_back(request.method + " " + request.version);
        return methods;
    }

    TempFolder m_temp;
    service::ReferenceService m_service{m_temp / "service"};
    base::MemorySettings m_settings;
    WebClient m_client{m_settings, ShortTimeouts()};
    RecordingSink m_sink;
    std::u16string m_root;
};

} // namespace net::test
