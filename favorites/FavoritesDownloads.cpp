#include "favorites/FavoritesDownloads.h"

#include <algorithm>

namespace favorites {

void FavoritesDownloads::Report(int index) {
    if (std::find(m_reported.begin(), m_reported.end(), index) == m_reported.end())
        m_reported.push_back(index);
}

bool FavoritesDownloads::Queued(const std::filesystem::path& path) const {
    auto has = [&path](const std::vector<std::filesystem::path>& paths) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    };
    return has(m_pending) || has(m_running);
}

size_t FavoritesDownloads::Check(
    const std::function<std::optional<std::filesystem::path>(int index)>& pathOf) {
    std::sort(m_reported.begin(), m_reported.end());
    size_t joined = 0;
    for (int index : m_reported) {
        const std::optional<std::filesystem::path> path = pathOf(index);
        // A drawing already on its way is not asked for twice; an item without a path (the
        // advertisement tile) has nothing to download.
        if (!path || path->empty() || Queued(*path))
            continue;
        m_pending.push_back(*path);
        ++joined;
    }
    m_reported.clear();
    return joined;
}

std::optional<std::filesystem::path> FavoritesDownloads::Next() {
    if (m_running.size() >= kMaxRunning || m_pending.empty())
        return std::nullopt;
    std::filesystem::path path = m_pending.front();
    m_pending.erase(m_pending.begin());
    m_running.push_back(path);
    return path;
}

void FavoritesDownloads::Finished(const std::filesystem::path& path) {
    const auto at = std::find(m_running.begin(), m_running.end(), path);
    if (at != m_running.end())
        m_running.erase(at);
}

} // namespace favorites
