#include "catalogue/SearchJobs.h"

#include "catalogue/SearchCache.h"
#include "catalogue/SearchReply.h"
#include "net/WebClient.h"

namespace catalogue {

void SearchInbox::Put(uint64_t generation, SearchOutcome outcome) {
    std::lock_guard lock(m_mutex);
    m_outcomes[generation] = std::move(outcome);
}

std::optional<SearchOutcome> SearchInbox::Take(uint64_t generation) {
    std::lock_guard lock(m_mutex);
    auto found = m_outcomes.find(generation);
    if (found == m_outcomes.end())
        return std::nullopt;
    SearchOutcome outcome = std::move(found->second);
    m_outcomes.erase(found);
    return outcome;
}

void SearchInbox::DropBefore(uint64_t generation) {
    std::lock_guard lock(m_mutex);
    m_outcomes.erase(m_outcomes.begin(), m_outcomes.lower_bound(generation));
}

SearchOutcome RunServiceSearch(net::WebClient& client, const SearchRequest& request) {
    SearchOutcome outcome;
    std::u16string text;
    if (!client.Post(SearchUrl(request.serviceRoot, request.text), u"", text))
        return outcome;
    SearchReply reply = ReadSearchReply(std::move(text));
    if (!reply.ok)
        return outcome;
    outcome.ok = true;
    std::error_code error;
    std::filesystem::create_directories(SearchFolder(request.dataFolder), error);
    ApplyCacheVersions(request.dataFolder, reply.versions);
    outcome.results.reserve(reply.items.size());
    for (ReplyItem& item : reply.items) {
        SearchResult result;
        result.name = std::move(item.fileName);
        result.gallery = std::move(item.gallery);
        result.category = std::move(item.category);
        result.downloadUrl = std::move(item.downloadUrl);
        result.size = item.size;
        result.prefetch = reply.prefetch;
        PlaceResult(request.dataFolder, request.collected, result);
        outcome.results.push_back(std::move(result));
    }
    return outcome;
}

void RunSearchJob(net::WebClient& client, const SearchRequest& request, net::ProgressSink& sink) {
    SearchOutcome outcome = RunServiceSearch(client, request);
    const bool ok = outcome.ok;
    if (request.inbox)
        request.inbox->Put(request.generation, std::move(outcome));
    sink.Post(kSearchMessage, ok ? kSearchCodeResults : kSearchCodeFailed,
              static_cast<intptr_t>(request.generation));
}

DownloadOutcome RunResultDownload(net::WebClient& client, const DownloadTask& task,
                                  net::ProgressSink& sink) {
    if (task.target.empty() || task.downloadUrl.empty())
        return DownloadOutcome::Failed;
    std::error_code error;
    std::filesystem::create_directories(task.target.parent_path(), error);
    const bool fetched = client.DownloadFile(task.downloadUrl, task.target, nullptr,
                                             net::kStoredStack, task.id, &sink);
    const uintmax_t size = std::filesystem::file_size(task.target, error);
    if (fetched && !error && size >= kMinimumBlockBytes)
        return DownloadOutcome::Downloaded;
    std::filesystem::remove(task.target, error);
    return DownloadOutcome::Failed;
}

void RunDownloadJob(net::WebClient& client, const DownloadTask& task, net::ProgressSink& sink) {
    const bool ok = RunResultDownload(client, task, sink) == DownloadOutcome::Downloaded;
    sink.Post(kSearchMessage, ok ? kSearchCodeDownloaded : kSearchCodeDownloadFailed, task.id);
}

uint16_t TaskIdCounter::Next() {
    std::lock_guard lock(m_mutex);
    if (m_counter > 50000)
        m_counter = 1;
    return static_cast<uint16_t>(++m_counter);
}

} // namespace catalogue
