#pragma once

#include "base/TimerService.h"
#include "catalogue/LocalSearch.h"
#include "catalogue/SearchJobs.h"
#include "catalogue/SearchResult.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace catalogue {

// What the search model asks of the window that owns it; called on the window's thread only.
class SearchHost {
public:
    virtual ~SearchHost() = default;
    // Runs RunSearchJob / RunDownloadJob with this copy on a worker whose posts reach the window.
    virtual void StartSearchWorker(SearchRequest request) = 0;
    virtual void StartDownloadWorker(DownloadTask task) = 0;
    // The results were replaced: give the list ResultCount() rows, shown when there are any.
    virtual void ResultsChanged() = 0;
    // Repaint the status areas of the search tab (State() changed).
    virtual void StatusChanged() = 0;
    // Redraw a row, if the list is visible.
    virtual void RowChanged(size_t row) = 0;
    // Read the preview of Result(row).localPath into the row's picture.
    virtual void LoadThumbnail(size_t row) = 0;
    // True when the row lies inside the list's visible client area, with the search tab shown.
    virtual bool IsRowVisible(size_t row) const = 0;
};

// The whole-library search of the main window: the results and their statuses, the search state,
// search generations, the background and on-demand downloads into the search cache, the local
// search that replaces a failed service search, and the favorites hits. The window forwards its
// commands and the messages its workers post; it paints from State() and Result(). Lives on the
// window's thread; workers get copies and report by posted messages.
class SearchModel {
public:
    static constexpr unsigned kPrefetchTimer = 1006;
    static constexpr unsigned kPrefetchDelayMs = 700;
    static constexpr unsigned kFailureShownMs = 3000;
    // How long "网络中断，请检查后重试" shows before the local search replaces it.
    static constexpr unsigned kFallbackDelayMs = 1000;
    static constexpr size_t kMaxWaitingTasks = 100;
    static constexpr size_t kParallelDownloads = 15;

    SearchModel(SearchHost& host, base::TimerService& timers, std::filesystem::path dataFolder,
                std::u16string serviceRoot);
    ~SearchModel();
    SearchModel(const SearchModel&) = delete;
    SearchModel& operator=(const SearchModel&) = delete;

    // ---- What the window tells the model ----
    void SetCatalogueLoaded(bool loaded) { m_catalogueLoaded = loaded; }
    // The installed galleries for the local search, read again on each call. For a large tree,
    // prepare a LocalLibrary from LocalLibrary::CollectDrawings on a worker and hand it over.
    void SetLibrary(const LibraryNode& root);
    void SetLibrary(std::shared_ptr<const LocalLibrary> library);
    // The signed-in user's favorites mirror folder (empty when nobody is signed in).
    void SetFavoritesMirror(std::filesystem::path mirror) { m_mirror = std::move(mirror); }
    // A block was collected: its path counts as collected, and rows showing it show so.
    void AddCollected(const std::filesystem::path& path);

    // 2204: a whole-library search for text. Nothing when the same text is being searched;
    // otherwise the older generation's results will be dropped. False when no search started
    // (empty text, no catalogue, or the same search running).
    bool Search(const std::u16string& text);
    // 2203: the local search over the installed galleries and the favorites mirror, with the last
    // search text.
    void SearchLocal();
    // 2202: empties the results, drops the waiting downloads and forgets the running search.
    void Leave();

    // kSearchMessage from a worker or the result list (the codes of SearchJobs.h).
    void OnSearchMessage(uintptr_t code, intptr_t lparam);
    // net::ProgressMessage of a download: the task id in the high word, bytes so far. Task ids
    // are never 0, so a wParam below 0x10000 is the package job's, not a search download's.
    void OnProgress(uintptr_t wparam, intptr_t lparam);
    // 11, "使用" or a double click: the block file to insert into the host, if it is ready;
    // otherwise the row's download is asked for.
    std::optional<std::filesystem::path> Use(size_t row);
    // 10, "收藏": true when the row may be collected (status Installed or Cached).
    bool CanCollect(size_t row) const;

    // ---- What the window reads ----
    SearchState State() const { return m_state; }
    size_t ResultCount() const { return m_results.size() + m_unmade.size() - m_nextUnmade; }
    // The row (below ResultCount()). The rows of a local search are made when first read, so a
    // search that finds many names costs only the rows shown.
    const SearchResult& Result(size_t row) const { return Row(row); }
    const std::u16string& LastText() const { return m_lastText; }
    bool IsSearchRunning() const { return m_running != 0; }
    size_t WaitingTasks() const;
    size_t RunningTasks() const { return m_runningTasks.size(); }

private:
    struct QueuedTask {
        DownloadTask task;
        size_t row = 0;
        uint64_t epoch = 0; // the results the row belongs to
        bool waiting = true;
    };

    void OnDelivered(uint64_t generation);
    void ShowResults(std::vector<SearchResult> results, std::vector<const LocalDrawing*> local);
    void FallBackToLocal(uint64_t generation);
    std::vector<SearchResult> FavoritesHits(const std::u16string& text) const;
    void OnRowShown(size_t row);
    void QueueShownRows();
    bool QueueDownload(size_t row);
    void StartQueued();
    void OnDownloadEnded(uint16_t id, bool ok);
    void OnThumbnailWanted(size_t row);
    std::optional<size_t> RowOf(const QueuedTask& task) const;
    bool IsQueued(size_t row) const;

    SearchHost& m_host;
    base::TimerService& m_timers;
    const std::filesystem::path m_dataFolder;
    const std::u16string m_serviceRoot;
    std::filesystem::path m_mirror;
    bool m_catalogueLoaded = false;

    std::shared_ptr<const LocalLibrary> m_library = std::make_shared<LocalLibrary>();
    std::set<std::filesystem::path> m_collected;

    SearchResult& Row(size_t row) const;
    void SetResults(std::vector<SearchResult> made, std::vector<const LocalDrawing*> unmade);

    // The rows made so far, then the local hits whose rows are not made yet (from m_nextUnmade
    // on), which point into m_unmadeFrom.
    mutable std::vector<SearchResult> m_results;
    mutable std::vector<const LocalDrawing*> m_unmade;
    mutable size_t m_nextUnmade = 0;
    std::shared_ptr<const LocalLibrary> m_unmadeFrom;
    uint64_t m_epoch = 0; // counts replacements of m_results
    SearchState m_state = SearchState::Idle;
    std::u16string m_lastText;
    uint64_t m_generation = 0;
    std::u16string m_generationText; // what the current generation searches for
    uint64_t m_running = 0;          // the generation whose search runs, 0 for none
    std::shared_ptr<SearchInbox> m_inbox = std::make_shared<SearchInbox>();

    std::set<size_t> m_shownRows;           // rows shown since the prefetch timer last fired
    std::map<uint64_t, QueuedTask> m_tasks; // by queueing order
    uint64_t m_taskSequence = 0;
    std::map<uint16_t, uint64_t> m_runningTasks; // task id -> queueing number
    TaskIdCounter m_taskIds;
    unsigned m_failureTimer = 0; // the id of the last failure display's timer
};

} // namespace catalogue
