#include "base/Links.h"

namespace base {

namespace {

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool IsOpenableLink(std::u16string_view address) {
    for (std::u16string_view scheme : {u"http://", u"https://"})
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size())
            return true;
    return false;
}

} // namespace base
