#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// Block names prepared for a search on each keystroke: every name is case-folded, and the
// pinyin of a name with Han characters is worked out once, when the name is added. A search text
// is found in a name ignoring case; a text of Latin letters alone is also found in the name's
// pinyin, whole ("menchuang" finds 门窗) or by initials ("mc" finds 门窗).
class NameIndex {
public:
    void Clear();
    void Reserve(size_t names);
    // Adds a name; its position is the number of names added before it.
    void Add(std::u16string_view name);
    size_t Size() const { return m_folded.starts.size(); }

    // The positions of the names the text is found in, ascending; none for an empty text.
    std::vector<size_t> Find(std::u16string_view text) const;

private:
    // Names of one form, each followed by '\n', in one block of text so that a search runs
    // through memory in one sweep.
    struct Column {
        std::string text;
        std::vector<uint32_t> starts; // where each name begins in text

        void Append(std::string_view name);
        // Marks in hits the names that hold needle.
        void MarkHits(std::string_view needle, std::vector<uint8_t>& hits) const;
    };

    Column m_folded; // every name, case-folded: for texts that are not Latin letters alone
    // For texts of Latin letters: the folded name when it has no Han character, else its pinyin
    // written out, which holds the name's other characters as well, so one column serves both.
    Column m_latin;
    Column m_initials; // pinyin initials; empty for names without Han characters
};

} // namespace catalogue
