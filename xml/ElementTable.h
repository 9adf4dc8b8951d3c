#pragma once

#include "xml/ElementEntry.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace xml {

// The element entries of a document, stored in pages of 65,536 records: index i lives in page
// i >> 16, slot i & 0xFFFF. All pages but the last are full; the last is sized to the need.
// Room is not cleared: an entry holds data only once it has been assigned.
class ElementTable {
public:
    static constexpr uint32_t kPageBits = 16;
    static constexpr uint32_t kPageSize = 1u << kPageBits;

    // Number of entries the table can hold without growing.
    uint32_t Capacity() const { return m_capacity; }
    // Makes room for at least `count` entries, keeping the existing ones.
    void Reserve(uint32_t count);
    // Makes room for index `index`, growing to 1.5 times the capacity when full.
    void EnsureIndex(ElementIndex index) {
        if (index >= m_capacity)
            Grow(index);
    }

    ElementEntry& operator[](ElementIndex index) {
        return m_pages[index >> kPageBits][index & (kPageSize - 1)];
    }
    const ElementEntry& operator[](ElementIndex index) const {
        return m_pages[index >> kPageBits][index & (kPageSize - 1)];
    }

private:
    struct PageDeleter {
        void operator()(ElementEntry* page) const { std::free(page); }
    };
    using Page = std::unique_ptr<ElementEntry[], PageDeleter>;
    // Resizes a page (a null page is new), keeping its entries; throws std::bad_alloc and then
    // leaves the page as it was.
    static void ResizePage(Page& page, uint32_t entries);
    void Grow(ElementIndex index);

    std::vector<Page> m_pages;
    uint32_t m_capacity = 0;
};

} // namespace xml
