#pragma once

#include <filesystem>
#include <functional>

// Shared helpers of the platform tests.
namespace platformtest {

// The private folder of this test run (removed at the end).
void SetScratchRoot(const std::filesystem::path& root);
const std::filesystem::path& ScratchRoot();
// A fresh, empty folder under the scratch root.
std::filesystem::path FreshFolder(const char* name);

// Handles events until done() holds; false when it did not within a few seconds (a guard
// against hanging, not a timing).
bool PumpUntil(const std::function<bool()>& done);

} // namespace platformtest
