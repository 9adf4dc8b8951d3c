#include "base/SafeName.h"

namespace base {

namespace {

template <typename Char> bool IsSafe(std::basic_string_view<Char> name) {
    if (name.empty())
        return false;
    if (name.size() <= 2 && name.find_first_not_of(Char('.')) == std::basic_string_view<Char>::npos)
        return false;
    for (Char c : name)
        if (c == Char('/') || c == Char('\\') || c == Char(0))
            return false;
    return true;
}

} // namespace

bool IsSafeName(std::u16string_view name) {
    return IsSafe(name);
}

bool IsSafeName(std::string_view utf8Name) {
    return IsSafe(utf8Name);
}

} // namespace base
