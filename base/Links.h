#pragma once

#include <string_view>

namespace base {

// True for an address the system may hand to the desktop's program for links: an "http://" or
// "https://" address (scheme in any case) with something after the scheme.
bool IsOpenableLink(std::u16string_view address);

} // namespace base
