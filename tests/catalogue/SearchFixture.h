#pragma once

#include "base/FakeTimerService.h"
#include "base/MemorySettings.h"
#include "base/TextConvert.h"
#include "catalogue/SearchModel.h"
#include "net/WebClient.h"
#include "tests/net/TempFolder.h"
#include "tools/service/ReferenceService.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>

namespace catalogue::test {

// Posts from workers, kept until the test hands them to the model as the window's thread would.
class MessageQueue : public net::ProgressSink {
public:
    struct Message {
        uint32_t message;
        uintptr_t wparam;
        intptr_t lparam;
    };
    void Post(uint32_t message, uintptr_t wparam, intptr_t lparam) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({message, wparam, lparam});
    }
    std::deque<Message> TakeAll() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_messages, {});
    }

private:
    std::mutex m_mutex;
    std::deque<Message> m_messages;
};

// The window's side: keeps the workers it is asked to start, so a test runs them when it wants,
// and counts what it is told.
class FakeSearchHost : public SearchHost {
public:
    void StartSearchWorker(SearchRequest request) override { searches.push_back(request); }
    void StartDownloadWorker(DownloadTask task) override { downloads.push_back(task); }
    void ResultsChanged() override { ++resultsChanged; }
    void StatusChanged() override { ++statusChanged; }
    void RowChanged(size_t row) override { rowsChanged.push_back(row); }
    void LoadThumbnail(size_t row) override { thumbnails.push_back(row); }
    bool IsRowVisible(size_t row) const override { return row < visibleRows; }

    std::vector<SearchRequest> searches;
    std::vector<DownloadTask> downloads;
    int resultsChanged = 0;
    int statusChanged = 0;
    std::vector<size_t> rowsChanged;
    std::vector<size_t> thumbnails;
    size_t visibleRows = 1000000;
};

// The search model of a window with a loaded catalogue, against the reference service on
// loopback, with fake timers and a scratch data folder.
class SearchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(m_service.Start(0), 0);
        m_model = std::make_unique<SearchModel>(m_host, m_timers, Data(),
                                                base::Utf8ToUtf16(m_service.BaseUrl()));
        m_model->SetCatalogueLoaded(true);
    }
    void TearDown() override {
        m_model.reset();
        m_service.Stop();
    }

    std::filesystem::path Data() const { return m_temp / "data"; }

    static net::TransferOptions ShortTimeouts() {
        net::TransferOptions options;
        options.connectTimeout = std::chrono::seconds(2);
        options.stallTimeout = std::chrono::seconds(2);
        return options;
    }

    // Hands every queued post to the model, as the window's message loop does.
    void Pump() {
        for (const auto& message : m_queue.TakeAll())
            if (message.message == kSearchMessage)
                m_model->OnSearchMessage(message.wparam, message.lparam);
            else if (message.message == net::ProgressMessage)
                m_model->OnProgress(message.wparam, message.lparam);
    }
    // Runs the search worker started at this index, then pumps.
    void RunSearch(size_t index) {
        ASSERT_LT(index, m_host.searches.size());
        RunSearchJob(m_client, m_host.searches[index], m_queue);
        Pump();
    }
    // Searches and runs the worker at once.
    void SearchNow(const std::u16string& text) {
        ASSERT_TRUE(m_model->Search(text));
        RunSearch(m_host.searches.size() - 1);
    }
    void RunDownload(size_t index) {
        ASSERT_LT(index, m_host.downloads.size());
        RunDownloadJob(m_client, m_host.downloads[index], m_queue);
        Pump();
    }
    // Puts a reply in place of the service's own search.
    void ServeReply(const std::string& xml) {
        m_service.ServeBytes("/gallery/search_gallery2", xml, "text/xml; charset=utf-8");
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (size_t row = 0; row < m_model->ResultCount(); ++row)
            names.push_back(base::Utf16ToUtf8(m_model->Result(row).name));
        return names;
    }

    net::test::TempFolder m_temp;
    service::ReferenceService m_service{m_temp / "service"};
    base::MemorySettings m_settings;
    net::WebClient m_client{m_settings, ShortTimeouts()};
    base::FakeTimerService m_timers;
    FakeSearchHost m_host;
    MessageQueue m_queue;
    std::unique_ptr<SearchModel> m_model;
};

} // namespace catalogue::test
