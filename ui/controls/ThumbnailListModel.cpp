#include "ui/controls/ThumbnailListModel.h"

#include <algorithm>

#include "ui/controls/ViewMessages.h"

namespace ui {

void ThumbnailListModel::SetPaths(std::vector<std::filesystem::path> paths) {
    m_paths = std::move(paths);
    m_flags.assign(m_paths.size(), 0);
    m_lru.clear();
    m_where.assign(m_paths.size(), m_lru.end());
    m_resident.assign(m_paths.size(), false);
}

const std::filesystem::path& ThumbnailListModel::PathAt(int index) const {
    static const std::filesystem::path kNone;
    return index >= 0 && index < Count() ? m_paths[std::size_t(index)] : kNone;
}

int ThumbnailListModel::PreviewFlag(int index) const {
    return index >= 0 && index < Count() ? m_flags[std::size_t(index)] : 0;
}

void ThumbnailListModel::Touch(int index) {
    auto i = std::size_t(index);
    if (!m_resident[i])
        return;
    m_lru.splice(m_lru.begin(), m_lru, m_where[i]);
}

void ThumbnailListModel::Forget(int index) {
    auto i = std::size_t(index);
    if (!m_resident[i])
        return;
    m_lru.erase(m_where[i]);
    m_where[i] = m_lru.end();
    m_resident[i] = false;
}

std::vector<int> ThumbnailListModel::ItemsToBuild(int from, int to, int limit) {
    std::vector<int> items;
    int first = std::max(from, 0);
    int last = std::min({to, Count() - 1, limit - 1});
    for (int i = first; i <= last; ++i)
        if (m_flags[std::size_t(i)] != 0 && m_resident[std::size_t(i)])
            Touch(i);
        else
            items.push_back(i);
    return items;
}

std::vector<int> ThumbnailListModel::CellBuilt(int index, bool ownPreview) {
    std::vector<int> released;
    if (index < 0 || index >= Count())
        return released;
    auto i = std::size_t(index);
    m_flags[i] = ownPreview ? 1 : 0;
    if (!ownPreview) {
        Forget(index);
        return released;
    }
    if (m_resident[i]) {
        Touch(index);
    } else {
        m_lru.push_front(index);
        m_where[i] = m_lru.begin();
        m_resident[i] = true;
    }
    while (m_lru.size() > std::max<std::size_t>(m_limit, 1)) {
        int oldest = m_lru.back();
        Forget(oldest);
        released.push_back(oldest);
    }
    return released;
}

std::vector<ViewNotice> ThumbnailListModel::Press(int hit) const {
    if (hit < 0 || hit >= Count())
        return {};
    return {{kMsgViewEvent, kViewSelect, hit}, {kMsgViewEvent, kViewOpenAdvertisement, hit}};
}

std::optional<ViewNotice> ThumbnailListModel::DoubleClick(int hit, bool onLabel) const {
    if (hit < 0 || hit >= Count())
        return std::nullopt;
    return ViewNotice{kMsgViewEvent, onLabel ? kViewRenameBlock : kViewActivate, hit};
}

std::optional<ViewNotice> ThumbnailListModel::RightPress(int hit) const {
    if (PreviewFlag(hit) != 1)
        return std::nullopt;
    return ViewNotice{kMsgFavoritesEvent, kFavoritesBlockMenu, hit};
}

std::optional<ViewNotice> ThumbnailListModel::DisplayRequested(int index, bool fileExists) const {
    if (index < 0 || index >= Count() || fileExists)
        return std::nullopt;
    return ViewNotice{kMsgFavoritesEvent, kFavoritesFileMissing, index};
}

} // namespace ui
