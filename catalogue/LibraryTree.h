#pragma once

#include "catalogue/LibraryNode.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace catalogue {

// The recently used list's file in the data folder.
inline constexpr std::u16string_view kRecentFileName = u"RecentlyUse.xml";
// At most this many sub-categories of a gallery are shown, the first in collation order.
inline constexpr size_t kMaxSubCategories = 18;

// Rebuilds the tree of the data folder into root (made when null): the recently used files as
// the root's files, then one node per shown gallery, each folder made when missing, with its
// first 18 sub-folders that hold ".dwg" files and those files. Names that cannot be folder
// names are left out.
void LoadLibraryTree(const std::filesystem::path& dataFolder, std::unique_ptr<LibraryNode>& root);

// A gallery node with its sub-categories and block files, read from the gallery's folder.
std::unique_ptr<LibraryNode> LoadGallery(const std::filesystem::path& dataFolder,
                                         std::u16string_view gallery);

// The name of the favorites node, which a resync keeps at the head of the root's folders.
inline constexpr std::u16string_view kFavoritesName = base::kFavoritesFolderName;

// Brings the root's gallery nodes in line with "Show.xml" after the selection changed: the
// favorites node first (when there is one), then per shown name its existing node or one freshly
// loaded; nodes no longer shown are freed.
void ResyncShownGalleries(const std::filesystem::path& dataFolder, LibraryNode& root);

// The gallery node of this name under root; null when there is none.
const LibraryNode* FindGallery(const LibraryNode& root, std::u16string_view gallery);

// Reads gallery's folder again into its node under root (after its package was installed); the
// old node and everything under it is freed. False, with root unchanged, when root has no such
// gallery or its folder cannot be read.
bool ReplaceGalleryNode(const std::filesystem::path& dataFolder, LibraryNode& root,
                        std::u16string_view gallery);

} // namespace catalogue
