#pragma once

#include <filesystem>

// The process's own temporary folder, for short-lived copies (a drawing on its way to the
// service under another name) that must not lie at a shared, predictable path.
namespace base {

// The private temporary folder of this process: made on first use with mkdtemp as
// "velmora-XXXXXX" below TempParent(getenv("TMPDIR")), so only this user may enter it and its
// name cannot be known beforehand. Later calls answer the same folder while it still is a private
// folder of this user; one that went (a cleaner of the temporary folder took it) or that changed
// into anything else is replaced by a new one. Empty when no folder can be made. An empty folder
// is removed when the process ends normally. Thread-safe.
std::filesystem::path ProcessTempFolder();

// Where the private folder is made: tmpdir when it is an absolute path, else "/tmp".
std::filesystem::path TempParent(const char* tmpdir);

// Makes a new folder "velmora-XXXXXX" with mode 0700 below parent; empty when it cannot.
std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent);

// True when path is a folder itself (not a link to one), owned by this user, that no one else
// may read, write or enter.
bool IsPrivateFolder(const std::filesystem::path& path);

} // namespace base
