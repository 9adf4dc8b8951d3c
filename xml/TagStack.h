#pragma once

#include "xml/ElementEntry.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace xml {

// The start tags still open during a parse, innermost last: each tag's name and its entry. The
// names are views into the text being parsed, which does not change while the stack lives.
class TagStack {
public:
    struct OpenTag {
        std::u16string_view name;
        ElementIndex entry;
    };

    TagStack() { m_tags.reserve(kInitialRoom); }

    void Push(std::u16string_view name, ElementIndex entry) {
        if (m_tags.size() == m_tags.capacity())
            m_tags.reserve(m_tags.capacity() * 2);
        m_tags.push_back({name, entry});
    }
    // Depth (0 = outermost) of the innermost open tag named `name`, or -1 when none is open.
    int FindFromTop(std::u16string_view name) const {
        for (size_t i = m_tags.size(); i-- > 0;) {
            const std::u16string_view open = m_tags[i].name;
            if (open.size() == name.size() && SameUnits(open.data(), name.data(), name.size()))
                return static_cast<int>(i);
        }
        return -1;
    }
    const OpenTag& At(int depth) const { return m_tags[static_cast<size_t>(depth)]; }
    int Size() const { return static_cast<int>(m_tags.size()); }
    // Drops every tag from `depth` up.
    void PopTo(int depth) { m_tags.resize(static_cast<size_t>(depth)); }

private:
    static constexpr size_t kInitialRoom = 7;

    // Tag names are short: compared four units at a time, without a call.
    static bool SameUnits(const char16_t* a, const char16_t* b, size_t count) {
        for (; count >= 4; count -= 4, a += 4, b += 4) {
            uint64_t x, y;
            std::memcpy(&x, a, sizeof x);
            std::memcpy(&y, b, sizeof y);
            if (x != y)
                return false;
        }
        for (; count > 0; --count)
            if (*a++ != *b++)
                return false;
        return true;
    }
    std::vector<OpenTag> m_tags;
};

} // namespace xml
