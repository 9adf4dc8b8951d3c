#pragma once

#include <filesystem>

// Private folders for a test run, so tests never touch the user's files.
namespace testsupport {

// Creates a private root under the temporary folder and points XDG_RUNTIME_DIR, XDG_CONFIG_HOME
// and HOME (with an empty "Documents") into it. Call once, before anything reads them.
void UsePrivateFolders(const char* runName);
// Removes the private root.
void RemovePrivateFolders();

// The private root; empty before UsePrivateFolders.
const std::filesystem::path& ScratchRoot();
// A fresh, empty folder under the scratch root (under the temporary folder when there is none).
std::filesystem::path FreshFolder(const char* name);

} // namespace testsupport
