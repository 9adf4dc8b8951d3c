#include "base/FileTitle.h"

namespace base {

std::u16string FileTitle(const std::u16string& path, bool keepExtension) {
    size_t slash = path.rfind(u'/');
    if (slash == std::u16string::npos)
        return path;
    size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos || dot < slash || keepExtension)
        return path.substr(slash + 1);
    return path.substr(slash + 1, dot - slash - 1);
}

} // namespace base
