#include "net/EntryPath.h"

#include "base/TextConvert.h"

namespace net {

std::optional<std::filesystem::path> EntryPath(std::u16string_view name) {
    if (name.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    if (!name.empty() && (name.front() == u'/' || name.front() == u'\\'))
        return std::nullopt;
    std::filesystem::path result;
    bool first = true;
    while (!name.empty()) {
        const size_t end = std::min(name.find_first_of(u"/\\"), name.size());
        const std::u16string_view part = name.substr(0, end);
        name.remove_prefix(std::min(end + 1, name.size()));
        if (first && !part.empty() && part.back() == u':')
            return std::nullopt; // a drive letter
        first = false;
        if (part.empty() || part == u".")
            continue;
        if (part == u"..")
            return std::nullopt;
        result /= base::Utf16ToUtf8(part);
    }
    return result;
}

} // namespace net
