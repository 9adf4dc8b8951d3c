#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace favorites {

// The queue behind the favorites drawings' downloads: the thumbnail list reports the items whose
// drawing is missing, a check after the list has been still takes the visible ones, and at most
// six downloads run at a time. The window's thread owns it; each download runs on a worker.
class FavoritesDownloads {
public:
    static constexpr size_t kMaxRunning = 6;
    // The check comes this long after the last report (timer 1008).
    static constexpr unsigned kStillMs = 700;

    // Item index was reported missing; an index is kept once until the next check.
    void Report(int index);
    // The check, while the favorites row is shown: the reported items in ascending order whose
    // drawing pathOf gives (a shown, visible item with a path) join the pending drawings, unless
    // they are pending or running already; the reports are then forgotten. Returns how many
    // joined.
    size_t Check(const std::function<std::optional<std::filesystem::path>(int index)>& pathOf);
    // The next drawing to download, which now counts as running; none when six run or none is
    // pending.
    std::optional<std::filesystem::path> Next();
    // The download of path ended, whether it succeeded or not.
    void Finished(const std::filesystem::path& path);

    const std::vector<int>& Reported() const { return m_reported; }
    size_t PendingCount() const { return m_pending.size(); }
    size_t RunningCount() const { return m_running.size(); }

private:
    bool Queued(const std::filesystem::path& path) const;

    std::vector<int> m_reported;
    std::vector<std::filesystem::path> m_pending; // first in, first out
    std::vector<std::filesystem::path> m_running;
};

} // namespace favorites
