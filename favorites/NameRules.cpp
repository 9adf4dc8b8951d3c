#include "favorites/NameRules.h"

#include <algorithm>
#include <string>

namespace favorites {
namespace {

constexpr std::u16string_view kRefused = u"?、\\/*\"<>|%:；;&.。";
constexpr std::u16string_view kDefaultStem = u"收藏夹";

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool EndsInDwg(std::u16string_view name, bool ignoreCase) {
    if (name.size() < 4)
        return false;
    std::u16string tail(name.substr(name.size() - 4));
    if (ignoreCase)
        std::transform(tail.begin(), tail.end(), tail.begin(), AsciiLower);
    return tail == u".dwg";
}

} // namespace

bool IsValidName(std::u16string_view name) {
    if (name.find_first_of(kRefused) != std::u16string_view::npos ||
        name.find(u'\0') != std::u16string_view::npos)
        return false;
    return name.find(u"……") == std::u16string_view::npos &&
           name.find(u"——") == std::u16string_view::npos;
}

std::u16string TrimSpaces(std::u16string_view name) {
    const size_t first = name.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    const size_t last = name.find_last_not_of(u' ');
    return std::u16string(name.substr(first, last - first + 1));
}

std::u16string DefaultFolderName(const std::vector<std::u16string>& taken) {
    for (size_t n = 1;; ++n) {
        std::u16string name(kDefaultStem);
        for (char c : std::to_string(n))
            name += char16_t(c);
        if (std::find(taken.begin(), taken.end(), name) == taken.end())
            return name;
    }
}

std::u16string CollectedFileName(std::u16string_view name) {
    std::u16string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    if (!EndsInDwg(lower, false))
        lower += u".dwg";
    return lower;
}

std::u16string RenamedBlockFileName(std::u16string_view newName) {
    std::u16string name(newName);
    if (!EndsInDwg(name, true))
        name += u".dwg";
    return name;
}

} // namespace favorites
