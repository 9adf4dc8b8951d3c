#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The Chinese collation of names shown in lists: ICU's "zh" collator, reordered so that digits
// come first, then Latin, then Han in phonetic order, the order users of Chinese desktops expect.
namespace catalogue {

// The sort key of text: keys compare bytewise in collation order, and texts that collate equal
// give equal keys. "" for every text when the collator could not be set up, so that a sort then
// keeps the order it was given. Safe to call from several threads.
std::string CollationKey(std::u16string_view text);

// Sorts items stably in the collation order of textOf(item), each key computed once.
template <typename T, typename TextOf> void SortByCollation(std::vector<T>& items, TextOf textOf) {
    if (items.size() < 2)
        return;
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const T& item : items)
        keys.push_back(CollationKey(textOf(item)));
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t index : order)
        sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

} // namespace catalogue
