#pragma once

#include <string>

namespace base {

// The last component of a '/'-separated path: without its extension unless keepExtension is
// set. A path without any '/' is returned whole, extension included.
std::u16string FileTitle(const std::u16string& path, bool keepExtension = false);

} // namespace base
