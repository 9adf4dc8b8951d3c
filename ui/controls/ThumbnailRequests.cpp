#include "ui/controls/ThumbnailRequests.h"

#include <algorithm>

namespace ui {

ThumbnailRequests::ThumbnailRequests(int readers) : m_readers(std::size_t(std::max(readers, 1))) {}

void ThumbnailRequests::NewGeneration() {
    ++m_generation;
    m_queue.clear();
    m_from = 0;
    m_to = -1;
}

bool ThumbnailRequests::BeingRead(int index) const {
    return std::find(m_reading.begin(), m_reading.end(), CellRequest{index, m_generation}) !=
           m_reading.end();
}

// The queue only ever holds the screen shown last: a user scrolling through a long list on a slow
// disk wants the screen in front of them, not the ones they passed on the way.
void ThumbnailRequests::Show(int from, int to, const std::vector<int>& needed) {
    m_from = from;
    m_to = to;
    m_queue.clear();
    for (int index : needed)
        if (Shows(index) && !BeingRead(index))
            m_queue.push_back(index);
}

std::optional<CellRequest> ThumbnailRequests::Next() {
    if (m_queue.empty() || m_reading.size() >= m_readers)
        return std::nullopt;
    CellRequest request{m_queue.front(), m_generation};
    m_queue.pop_front();
    m_reading.push_back(request);
    return request;
}

bool ThumbnailRequests::Finished(const CellRequest& request) {
    auto found = std::find(m_reading.begin(), m_reading.end(), request);
    if (found == m_reading.end())
        return false;
    m_reading.erase(found);
    return request.generation == m_generation && Shows(request.index);
}

} // namespace ui
