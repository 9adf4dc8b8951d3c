#pragma once

#include "tools/service/FavoritesStore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace service {

// The name of the favorites folder that takes the drawings lying directly in the top folder.
inline constexpr const char* kRootDrawingsFolder = "我的收藏";

// An uploaded old collection: whose it is and what it holds.
struct UploadedCollection {
    std::string userId; // the name of the archive's top folder; empty for an empty archive
    std::vector<IncomingFolder> folders;
};

// Reads an uploaded old collection: a ZIP whose single top folder is named after the user id.
// Entry names are UTF-8 when flagged so, else GB18030; '/' and '\' both separate, empty parts
// are dropped ("1024//门窗//a.dwg"). Each folder directly below the top becomes a favorites
// folder, empty ones included; a drawing (a file whose name ends in "dwg", any case) goes to the
// folder that directly holds it, at any depth, or to kRootDrawingsFolder when it lies in the top
// folder. Other files, and entries with a ".." part or a NUL, are left out. Folders come in the
// order the archive first names them. Nothing when the archive cannot be read whole (a broken
// entry included) or its entries do not share one top folder.
std::optional<UploadedCollection> ReadCollectionArchive(const std::filesystem::path& archive);

} // namespace service
