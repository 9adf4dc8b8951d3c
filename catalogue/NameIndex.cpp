#include "catalogue/NameIndex.h"

#include "catalogue/PinyinKeys.h"

#include <algorithm>
#include <cstring>

namespace catalogue {

void NameIndex::Column::Append(std::string_view name) {
    starts.push_back(static_cast<uint32_t>(text.size()));
    // A line break inside a name would split it in two; it cannot be typed into a search anyway.
    const size_t from = text.size();
    text.append(name);
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n', ' ');
    text += '\n';
}

// One sweep with memmem over the whole column. Hits come in ascending order, so the name of a
// hit is found by walking the name starts forward; after a hit the rest of that name is skipped.
void NameIndex::Column::MarkHits(std::string_view needle, std::vector<uint8_t>& hits) const {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    size_t line = 0;
    const size_t lines = starts.size();
    while (at < end) {
        const void* found = ::memmem(at, size_t(end - at), needle.data(), needle.size());
        if (!found)
            return;
        const auto offset = static_cast<uint32_t>(static_cast<const char*>(found) - begin);
        while (line + 1 < lines && starts[line + 1] <= offset)
            ++line;
        hits[line] = 1;
        at = line + 1 < lines ? begin + starts[line + 1] : end;
    }
}

void NameIndex::Clear() {
    *this = NameIndex();
}

void NameIndex::Reserve(size_t names) {
    for (Column* column : {&m_folded, &m_latin, &m_initials}) {
        column->starts.reserve(names);
        column->text.reserve(names * 16);
    }
}

void NameIndex::Add(std::u16string_view name) {
    std::string folded = FoldedUtf8(name);
    const PinyinKeys keys = PinyinOf(name);
    m_latin.Append(keys.whole.empty() ? folded : keys.whole);
    m_initials.Append(keys.initials);
    m_folded.Append(folded);
}

std::vector<size_t> NameIndex::Find(std::u16string_view text) const {
    std::vector<size_t> found;
    std::string needle = FoldedUtf8(text);
    if (needle.empty() || needle.find('\n') != std::string::npos)
        return found;
    std::vector<uint8_t> hits(Size(), 0);
    if (!IsLatinLetters(needle)) {
        m_folded.MarkHits(needle, hits);
    } else {
        m_latin.MarkHits(needle, hits);
        // A single letter that is an initial is in the pinyin written out as well.
        if (needle.size() > 1)
            m_initials.MarkHits(needle, hits);
    }
    for (size_t i = 0; i < hits.size(); ++i)
        if (hits[i])
            found.push_back(i);
    return found;
}

} // namespace catalogue
