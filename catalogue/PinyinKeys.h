#pragma once

#include <string>
#include <string_view>

namespace catalogue {

// The forms of a name that a text of Latin letters is matched against, lower-case ASCII: the
// pinyin of its Han characters written out whole ("门窗-2" gives "menchuang-2") and by the first
// letter of each syllable ("mc-2"). Characters other than Han stay as they are, lowered.
struct PinyinKeys {
    std::string whole;
    std::string initials;
};

// True when the name holds a Han character (only such names have pinyin keys of their own).
bool HoldsHan(std::u16string_view name);

// The pinyin keys of a name, with ICU's Han-Latin transliteration; both empty when the name holds
// no Han character. Each run of Han characters is transliterated once per process and then
// remembered, so names that share a run ("平开门-01", "平开门-02") pay for it once. Thread-safe.
PinyinKeys PinyinOf(std::u16string_view name);

// The name with its letters case-folded, as UTF-8: what a search text (folded alike) is found in.
std::string FoldedUtf8(std::u16string_view text);

// True when the text is one or more ASCII letters and nothing else: only such a text is matched
// against pinyin.
bool IsLatinLetters(std::string_view folded);

} // namespace catalogue
