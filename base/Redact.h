#pragma once

#include <string>
#include <string_view>

namespace base {

// How a secret (the user token) is named in diagnostics and on a terminal: a fingerprint that
// tells two tokens apart without the token itself ever being written: "none" for an empty token,
// otherwise the FNV-1a 32-bit hash of its UTF-8 bytes in lower-case hex ("fp:1a47e90b").
std::string RedactToken(std::u16string_view token);

} // namespace base
