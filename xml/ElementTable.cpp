#include "xml/ElementTable.h"

#include <algorithm>
#include <new>

namespace xml {

void ElementTable::Reserve(uint32_t count) {
    if (count <= m_capacity)
        return;
    const uint32_t pages = (count + kPageSize - 1) >> kPageBits;
    // The old last page may be partial: fill it up to a whole page when more pages follow.
    while (m_pages.size() < pages || m_capacity < count) {
        const size_t pageIndex = m_capacity >> kPageBits;
        const bool lastPage = pageIndex + 1 == pages;
        const uint32_t want =
            lastPage ? std::max<uint32_t>(count - (pageIndex << kPageBits), 1) : kPageSize;
        if (pageIndex == m_pages.size())
            m_pages.emplace_back();
        ResizePage(m_pages[pageIndex], want);
        m_capacity = static_cast<uint32_t>(pageIndex << kPageBits) + want;
    }
}

// Entries are plain words, so a page is raw storage that each entry's first assignment fills:
// clearing a table sized for a large text would cost as much as a part of the parse, and a
// growing page is resized in place by the allocator where it can be instead of copied.
void ElementTable::ResizePage(Page& page, uint32_t entries) {
    void* resized = std::realloc(page.get(), size_t{entries} * sizeof(ElementEntry));
    if (resized == nullptr)
        throw std::bad_alloc();
    (void)page.release();
    page.reset(static_cast<ElementEntry*>(resized));
}

void ElementTable::Grow(ElementIndex index) {
    const uint64_t grown = static_cast<uint64_t>(m_capacity) * 3 / 2;
    const uint64_t need = static_cast<uint64_t>(index) + 1;
    Reserve(static_cast<uint32_t>(std::min<uint64_t>(std::max(grown, need), 0xFFFFFFFFu)));
}

} // namespace xml
