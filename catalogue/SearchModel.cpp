#include "catalogue/SearchModel.h"

#include "base/DataFolders.h"
#include "base/RegularFile.h"
#include "catalogue/SearchCache.h"

#include <algorithm>

namespace catalogue {
namespace {

constexpr unsigned kFallbackTimer = 1020;
// Each row's failure display has a timer of its own, numbered from here.
constexpr unsigned kFailureTimerBase = 0x10000;
// "使用" refuses a file smaller than this as broken.
constexpr uintmax_t kUsableBytes = 1024;

} // namespace

SearchModel::SearchModel(SearchHost& host, base::TimerService& timers,
                         std::filesystem::path dataFolder, std::u16string serviceRoot)
    : m_host(host), m_timers(timers), m_dataFolder(std::move(dataFolder)),
      m_serviceRoot(std::move(serviceRoot)) {}

SearchModel::~SearchModel() {
    m_timers.StopAll(this);
}

void SearchModel::SetLibrary(const LibraryNode& root) {
    auto library = std::make_shared<LocalLibrary>();
    library->Load(root);
    m_library = std::move(library);
}

void SearchModel::SetLibrary(std::shared_ptr<const LocalLibrary> library) {
    m_library = library ? std::move(library) : std::make_shared<LocalLibrary>();
}

SearchResult& SearchModel::Row(size_t row) const {
    while (m_results.size() <= row && m_nextUnmade < m_unmade.size())
        m_results.push_back(LocalResult(*m_unmade[m_nextUnmade++], m_collected));
    return m_results[row];
}

void SearchModel::SetResults(std::vector<SearchResult> made,
                             std::vector<const LocalDrawing*> unmade) {
    m_results = std::move(made);
    m_unmade = std::move(unmade);
    m_nextUnmade = 0;
    m_unmadeFrom = m_unmade.empty() ? nullptr : m_library;
    ++m_epoch;
    m_shownRows.clear();
}

void SearchModel::AddCollected(const std::filesystem::path& path) {
    m_collected.insert(path);
    // Rows not made yet read the collected paths when they are made.
    for (size_t row = 0; row < m_results.size(); ++row) {
        SearchResult& result = m_results[row];
        if (result.localPath == path &&
            (result.status == ResultStatus::Installed || result.status == ResultStatus::Cached)) {
            result.status = ResultStatus::Collected;
            m_host.RowChanged(row);
        }
    }
}

// ---- Searches ----------------------------------------------------------------------------------

bool SearchModel::Search(const std::u16string& text) {
    if (m_running != 0 && m_running == m_generation && text == m_lastText)
        return false;
    m_running = 0;
    m_lastText = text;
    if (text.empty() || !m_catalogueLoaded)
        return false;
    m_timers.Stop(this, kFallbackTimer);
    SetResults({}, {});
    m_state = SearchState::Running;
    m_host.ResultsChanged();
    m_host.StatusChanged();
    m_running = ++m_generation;
    m_generationText = text;
    m_inbox->DropBefore(m_generation);
    SearchRequest request;
    request.generation = m_generation;
    request.text = text;
    request.serviceRoot = m_serviceRoot;
    request.dataFolder = m_dataFolder;
    request.collected = m_collected;
    request.inbox = m_inbox;
    m_host.StartSearchWorker(std::move(request));
    return true;
}

void SearchModel::OnDelivered(uint64_t generation) {
    std::optional<SearchOutcome> outcome = m_inbox->Take(generation);
    // A newer search started, or the search tab was left: the older generation is dropped.
    if (!outcome || generation != m_generation)
        return;
    m_running = 0;
    if (!outcome->ok) {
        m_state = SearchState::Failed;
        m_host.StatusChanged();
        m_timers.Start(this, kFallbackTimer, kFallbackDelayMs, [this, generation] {
            m_timers.Stop(this, kFallbackTimer);
            FallBackToLocal(generation);
        });
        return;
    }
    std::vector<SearchResult> results = FavoritesHits(m_generationText);
    results.reserve(results.size() + outcome->results.size());
    std::move(outcome->results.begin(), outcome->results.end(), std::back_inserter(results));
    ShowResults(std::move(results), {});
}

void SearchModel::ShowResults(std::vector<SearchResult> results,
                              std::vector<const LocalDrawing*> local) {
    SetResults(std::move(results), std::move(local));
    m_state = ResultCount() == 0 ? SearchState::NoMatch : SearchState::Idle;
    m_host.ResultsChanged();
    m_host.StatusChanged();
}

void SearchModel::FallBackToLocal(uint64_t generation) {
    if (generation == m_generation && m_state == SearchState::Failed)
        SearchLocal();
}

void SearchModel::SearchLocal() {
    if (m_lastText.empty() || !m_catalogueLoaded)
        return;
    m_timers.Stop(this, kFallbackTimer);
    ShowResults(FavoritesHits(m_lastText), m_library->Find(m_lastText));
}

std::vector<SearchResult> SearchModel::FavoritesHits(const std::u16string& text) const {
    std::vector<SearchResult> hits;
    if (m_mirror.empty())
        return hits;
    LocalLibrary favorites;
    favorites.LoadFavoritesMirror(m_mirror);
    for (const LocalDrawing* drawing : favorites.Find(text))
        hits.push_back(LocalResult(*drawing, m_collected));
    return hits;
}

void SearchModel::Leave() {
    m_timers.Stop(this, kFallbackTimer);
    m_timers.Stop(this, kPrefetchTimer);
    SetResults({}, {});
    for (auto task = m_tasks.begin(); task != m_tasks.end();)
        task = task->second.waiting ? m_tasks.erase(task) : std::next(task);
    // A search still running is forgotten: its results come too late to be shown.
    m_running = 0;
    ++m_generation;
    m_inbox->DropBefore(m_generation);
    m_state = SearchState::Idle;
    m_host.ResultsChanged();
    m_host.StatusChanged();
}

// ---- Messages ----------------------------------------------------------------------------------

void SearchModel::OnSearchMessage(uintptr_t code, intptr_t lparam) {
    switch (code) {
    case kSearchCodeResults:
    case kSearchCodeFailed:
        OnDelivered(static_cast<uint64_t>(lparam));
        break;
    case kSearchCodeDownloaded:
    case kSearchCodeDownloadFailed:
        OnDownloadEnded(static_cast<uint16_t>(lparam), code == kSearchCodeDownloaded);
        break;
    case kSearchCodeThumbnail:
        OnThumbnailWanted(static_cast<size_t>(lparam));
        break;
    case kSearchCodeRowShown:
        OnRowShown(static_cast<size_t>(lparam));
        break;
    default:
        break;
    }
}

void SearchModel::OnThumbnailWanted(size_t row) {
    if (row >= ResultCount())
        return;
    SearchResult& result = Row(row);
    const bool onDisk = result.status == ResultStatus::Installed ||
                        result.status == ResultStatus::Collected ||
                        result.status == ResultStatus::Cached;
    if (result.localPath.empty() || result.thumbnailLoaded || !onDisk ||
        !base::IsRegularFile(result.localPath))
        return;
    result.thumbnailLoaded = true;
    m_host.LoadThumbnail(row);
}

// ---- Downloads ---------------------------------------------------------------------------------

void SearchModel::OnRowShown(size_t row) {
    m_shownRows.insert(row);
    m_timers.Start(this, kPrefetchTimer, kPrefetchDelayMs, [this] {
        m_timers.Stop(this, kPrefetchTimer);
        QueueShownRows();
    });
}

void SearchModel::QueueShownRows() {
    std::set<size_t> rows;
    rows.swap(m_shownRows);
    bool queued = false;
    for (size_t row : rows) {
        if (row >= ResultCount() || !m_host.IsRowVisible(row))
            continue;
        SearchResult& result = Row(row);
        if (!result.prefetch || result.status != ResultStatus::Missing || !QueueDownload(row))
            continue;
        result.thumbnailLoaded = false;
        queued = true;
    }
    if (queued)
        StartQueued();
}

size_t SearchModel::WaitingTasks() const {
    return size_t(std::count_if(
        m_tasks.begin(), m_tasks.end(), [](const auto& entry) { return entry.second.waiting; }));
}

bool SearchModel::QueueDownload(size_t row) {
    SearchResult& result = Row(row);
    const std::filesystem::path target =
        CachePath(m_dataFolder, result.gallery, result.category, result.name);
    if (target.empty() || result.downloadUrl.empty() || WaitingTasks() >= kMaxWaitingTasks)
        return false;
    result.status = ResultStatus::Downloading;
    QueuedTask queued;
    queued.task.downloadUrl = result.downloadUrl;
    queued.task.target = target;
    queued.row = row;
    queued.epoch = m_epoch;
    m_tasks.emplace(++m_taskSequence, std::move(queued));
    return true;
}

// The first 15 tasks of the queue run at once; a task whose file another running task is
// fetching waits for it to end.
void SearchModel::StartQueued() {
    size_t looked = 0;
    for (auto& [sequence, entry] : m_tasks) {
        if (looked++ == kParallelDownloads)
            break;
        QueuedTask& queued = entry; // a plain reference, which every compiler lets a lambda use
        if (!queued.waiting)
            continue;
        const bool sameRunning =
            std::any_of(m_runningTasks.begin(), m_runningTasks.end(), [&](const auto& running) {
                const DownloadTask& other = m_tasks.at(running.second).task;
                return other.target == queued.task.target &&
                       other.downloadUrl == queued.task.downloadUrl;
            });
        if (sameRunning)
            continue;
        queued.waiting = false;
        queued.task.id = m_taskIds.Next();
        m_runningTasks[queued.task.id] = sequence;
        m_host.StartDownloadWorker(queued.task);
    }
}

std::optional<size_t> SearchModel::RowOf(const QueuedTask& task) const {
    if (task.epoch != m_epoch || task.row >= ResultCount())
        return std::nullopt;
    return task.row;
}

bool SearchModel::IsQueued(size_t row) const {
    return std::any_of(
        m_tasks.begin(), m_tasks.end(),
        [&](const auto& entry) { return RowOf(entry.second) == std::optional<size_t>(row); });
}

void SearchModel::OnDownloadEnded(uint16_t id, bool ok) {
    auto running = m_runningTasks.find(id);
    if (running == m_runningTasks.end())
        return;
    auto task = m_tasks.find(running->second);
    m_runningTasks.erase(running);
    if (task == m_tasks.end())
        return;
    const std::optional<size_t> row = RowOf(task->second);
    const std::filesystem::path target = task->second.task.target;
    m_tasks.erase(task);
    if (row) {
        SearchResult& result = Row(*row);
        if (ok) {
            result.status =
                m_collected.count(target) ? ResultStatus::Collected : ResultStatus::Cached;
            result.localPath = target;
            result.thumbnailLoaded = false;
            OnThumbnailWanted(*row);
            m_host.RowChanged(*row);
        } else if (result.prefetch) {
            // A background download is not tried again for this row.
            result.status = ResultStatus::Missing;
            result.prefetch = false;
        } else {
            result.status = ResultStatus::Failed;
            m_host.RowChanged(*row);
            const unsigned timer = kFailureTimerBase + (m_failureTimer++ & 0xFFFF);
            m_timers.Start(this, timer, kFailureShownMs,
                           [this, timer, rowIndex = *row, epoch = m_epoch] {
                               m_timers.Stop(this, timer);
                               if (epoch != m_epoch || rowIndex >= ResultCount() ||
                                   Row(rowIndex).status != ResultStatus::Failed)
                                   return;
                               Row(rowIndex).status = ResultStatus::Missing;
                               m_host.RowChanged(rowIndex);
                           });
        }
    }
    if (!m_tasks.empty())
        StartQueued();
}

void SearchModel::OnProgress(uintptr_t wparam, intptr_t lparam) {
    auto running = m_runningTasks.find(static_cast<uint16_t>(wparam >> 16));
    if (running == m_runningTasks.end())
        return;
    const std::optional<size_t> row = RowOf(m_tasks.at(running->second));
    if (!row)
        return;
    SearchResult& result = Row(*row);
    if (result.prefetch || result.size <= 0)
        return;
    const int64_t received = std::max<int64_t>(lparam, 0);
    const int32_t percent =
        static_cast<int32_t>(std::clamp<int64_t>(received * 100 / result.size, 8, 100));
    if (percent > result.progress + 1) {
        result.progress = percent;
        m_host.RowChanged(*row);
    }
}

std::optional<std::filesystem::path> SearchModel::Use(size_t row) {
    if (row >= ResultCount())
        return std::nullopt;
    SearchResult& result = Row(row);
    switch (result.status) {
    case ResultStatus::Installed:
    case ResultStatus::Collected:
    case ResultStatus::Cached: {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(result.localPath, error);
        if (!error && size >= kUsableBytes)
            return result.localPath;
        // A broken file is deleted only where the cache keeps it; the row offers a download.
        if (IsInSearchCache(m_dataFolder, result.localPath))
            std::filesystem::remove(result.localPath, error);
        result.status = ResultStatus::Missing;
        m_host.RowChanged(row);
        return std::nullopt;
    }
    case ResultStatus::Downloading:
        if (!IsQueued(row)) {
            result.status = ResultStatus::Missing;
        } else if (result.prefetch) {
            result.prefetch = false; // the row now shows the progress
            m_host.RowChanged(row);
        }
        return std::nullopt;
    case ResultStatus::Missing:
        result.prefetch = false;
        if (QueueDownload(row)) {
            m_host.RowChanged(row);
            StartQueued();
        }
        return std::nullopt;
    case ResultStatus::Failed:
        return std::nullopt;
    }
    return std::nullopt;
}

bool SearchModel::CanCollect(size_t row) const {
    return row < ResultCount() &&
           (Row(row).status == ResultStatus::Installed || Row(row).status == ResultStatus::Cached);
}

} // namespace catalogue
