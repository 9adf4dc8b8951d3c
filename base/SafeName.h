#pragma once

#include <string_view>

namespace base {

// True when a name from outside (the catalogue, the launch command, the host, a service reply, a
// ZIP entry, the disk) can become one component of a path without leaving the folder it is meant
// for: not empty, not "." or "..", and without '/', '\' or NUL.
bool IsSafeName(std::u16string_view name);
bool IsSafeName(std::string_view utf8Name);

} // namespace base
