#include "xml/PathStep.h"

namespace xml {
namespace {

bool IsNameUnit(char16_t c) {
    switch (c) {
    case u'/':
    case u'[':
    case u']':
    case u'=':
    case u'@':
    case u'"':
    case u'\'':
    case u' ':
    case u'\t':
    case u'\r':
    case u'\n':
        return false;
    default:
        return true;
    }
}

// Reads a name at `at`; false when there is none.
bool ReadName(std::u16string_view path, size_t& at) {
    const size_t start = at;
    while (at < path.size() && IsNameUnit(path[at]))
        ++at;
    return at > start;
}

// Reads "[n]", "[@attr]" or "[@attr='value']" starting at the '['.
bool ReadPredicate(std::u16string_view path, size_t& at) {
    ++at;
    if (at < path.size() && path[at] == u'@') {
        ++at;
        if (!ReadName(path, at))
            return false;
        if (at < path.size() && path[at] == u'=') {
            ++at;
            if (at >= path.size() || (path[at] != u'\'' && path[at] != u'"'))
                return false;
            const size_t close = path.find(path[at], at + 1);
            if (close == std::u16string_view::npos)
                return false;
            at = close + 1;
        }
    } else {
        bool positive = false;
        const size_t digits = at;
        for (; at < path.size() && path[at] >= u'0' && path[at] <= u'9'; ++at)
            positive = positive || path[at] != u'0';
        if (at == digits || !positive)
            return false;
    }
    if (at >= path.size() || path[at] != u']')
        return false;
    ++at;
    return true;
}

} // namespace

bool IsValidPathStep(std::u16string_view path) {
    size_t at = 0;
    while (true) {
        if (!ReadName(path, at))
            return false;
        while (at < path.size() && path[at] == u'[')
            if (!ReadPredicate(path, at))
                return false;
        if (at == path.size())
            return true;
        if (path[at] != u'/')
            return false;
        ++at;
        if (at < path.size() && path[at] == u'@') {
            ++at;
            return ReadName(path, at) && at == path.size();
        }
    }
}

} // namespace xml
