#pragma once

#include "catalogue/SearchResult.h"
#include "net/ProgressSink.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace net {
class WebClient;
}

namespace catalogue {

// The main window's search message (WM_USER+1500) and the codes (wParam) that its workers and
// its result list send.
inline constexpr uint32_t kSearchMessage = 2524;
enum SearchCode : uintptr_t {
    kSearchCodeThumbnail = 9,   // from the result list; lParam: row
    kSearchCodeDownloaded = 12, // lParam: task id
    kSearchCodeDownloadFailed = 13,
    kSearchCodeResults = 16,  // lParam: generation
    kSearchCodeRowShown = 18, // from the result list; lParam: row
    kSearchCodeFailed = 20,   // lParam: generation
};

// What a service search found, handed from its worker to the window's thread.
struct SearchOutcome {
    bool ok = false; // the service answered with a well-formed reply
    std::vector<SearchResult> results;
};

// Hands search outcomes from workers to the window's thread by generation. Thread-safe.
class SearchInbox {
public:
    void Put(uint64_t generation, SearchOutcome outcome);
    // The outcome of that generation, taken out; none when there is none.
    std::optional<SearchOutcome> Take(uint64_t generation);
    // Drops the outcomes of generations before this one.
    void DropBefore(uint64_t generation);

private:
    std::mutex m_mutex;
    std::map<uint64_t, SearchOutcome> m_outcomes;
};

// A copy of everything a search worker needs, taken on the window's thread.
struct SearchRequest {
    uint64_t generation = 0;
    std::u16string text;
    std::u16string serviceRoot;
    std::filesystem::path dataFolder;
    std::set<std::filesystem::path> collected;
    std::shared_ptr<SearchInbox> inbox;
};

// Asks the service, reads the reply, brings the cache folders in line with its versions and
// places each result (local path and status). Not ok when the request fails or the reply is
// empty or not well-formed; the cache is then untouched.
SearchOutcome RunServiceSearch(net::WebClient& client, const SearchRequest& request);

// The search worker: RunServiceSearch, the outcome put into the request's inbox, then
// kSearchMessage posted to sink with code 16 (ok) or 20 (failed) and the generation.
void RunSearchJob(net::WebClient& client, const SearchRequest& request, net::ProgressSink& sink);

// Files smaller than this are not blocks: a download that yields one has failed.
inline constexpr uintmax_t kMinimumBlockBytes = 1025;

// A copy of a result to download, taken on the window's thread.
struct DownloadTask {
    uint16_t id = 0; // reported in the high word of the progress messages
    std::u16string downloadUrl;
    std::filesystem::path target; // inside the search cache
};

enum class DownloadOutcome { Downloaded, Failed };

// Downloads the task's file to its target (folder made when missing), progress posted to sink
// with the task id. Downloaded only when the transfer succeeded and the file has at least 1,025
// bytes; otherwise the file is deleted.
DownloadOutcome RunResultDownload(net::WebClient& client, const DownloadTask& task,
                                  net::ProgressSink& sink);

// The download worker: RunResultDownload, then kSearchMessage posted with code 12 or 13 and the
// task id.
void RunDownloadJob(net::WebClient& client, const DownloadTask& task, net::ProgressSink& sink);

// Task ids within 16 bits: once past 50,000 the counter starts again at 1. Thread-safe.
class TaskIdCounter {
public:
    uint16_t Next();

private:
    std::mutex m_mutex;
    uint32_t m_counter = 0;
};

} // namespace catalogue
