#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The archive that carries the old collection to the service in one upload.
namespace favorites {

// Packs the old collection into a ZIP archive at a new private path in the data folder (a hidden
// temporary name beside DataFolder/<user id>.zip, so a killed run leaves only a leftover that the
// sweep of temporaries removes, never a file another part of the system uses). Its single top
// folder is named after the user id, the wire form the service reads: each real sub-folder at any
// depth, empty ones included, and each drawing (a regular file with a drawing name) under it,
// names in GB18030 joined with "//". Links, pipes and other files are left out. A drawing that
// cannot be read whole fails the whole archive: it is removed and std::nullopt returned, so an
// incomplete collection never replaces the service's copy. The caller removes the archive after
// the upload.
std::optional<std::filesystem::path> PackOldCollection(const std::filesystem::path& collection,
                                                       std::u16string_view userId,
                                                       const std::filesystem::path& dataFolder);

} // namespace favorites
