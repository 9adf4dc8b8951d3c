#include "xml/ElementTable.h"

#include <algorithm>

namespace xml {

void ElementTable::Reserve(uint32_t count) {
    if (count <= m_capacity)
        return;
    const uint32_t pages = (count + kPageSize - 1) >> kPageBits;
    // The old last page may be partial: fill it up to a whole page when more pages follow.
    while (m_pages.size() < pages || m_capacity < count) {
        const size_t pageIndex = m_capacity >> kPageBits;
        const uint32_t used = m_capacity & (kPageSize - 1);
        const bool lastPage = pageIndex + 1 == pages;
        const uint32_t want =
            lastPage ? std::max<uint32_t>(count - (pageIndex << kPageBits), 1) : kPageSize;
        std::unique_ptr<ElementEntry[]> page(new ElementEntry[want]);
        if (pageIndex < m_pages.size()) {
            std::copy(m_pages[pageIndex].get(), m_pages[pageIndex].get() + used, page.get());
            m_pages[pageIndex] = std::move(page);
        } else {
            m_pages.push_back(std::move(page));
        }
        m_capacity = static_cast<uint32_t>(pageIndex << kPageBits) + want;
    }
}

void ElementTable::EnsureIndex(ElementIndex index) {
    if (index < m_capacity)
        return;
    const uint64_t grown = static_cast<uint64_t>(m_capacity) * 3 / 2;
    const uint64_t need = static_cast<uint64_t>(index) + 1;
    Reserve(static_cast<uint32_t>(std::min<uint64_t>(std::max(grown, need), 0xFFFFFFFFu)));
}

} // namespace xml
