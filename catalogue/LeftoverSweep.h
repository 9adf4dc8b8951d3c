#pragma once

#include <filesystem>

namespace catalogue {

// Deletes the temporary files that writers killed mid-write left in the folders the program
// writes: the data folder (its data files and package downloads), the advertisement folder, the
// search cache with its gallery and category folders (the cached blocks), and, limited to the
// settings file's own temporary files, the settings folder, which other programs may share.
// Call at start, once the single-instance lock is held and before any writer runs: a writer's
// file is taken only when no writer can still own it. Missing folders are passed over.
void SweepLeftoverTemporaries(const std::filesystem::path& dataFolder,
                              const std::filesystem::path& settingsFile);

} // namespace catalogue
