#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace net {

// Turns a ZIP entry name into a path relative to the destination folder. '\' counts as '/',
// empty and "." parts are dropped (so "Fav//a.dwg" is Fav/a.dwg). Nothing is returned for a
// name that could land outside the destination: absolute ("/x", "\x", "C:..."), with a ".."
// part, or holding a NUL. A name of only separators and dots gives an empty path.
std::optional<std::filesystem::path> EntryPath(std::u16string_view name);

} // namespace net
