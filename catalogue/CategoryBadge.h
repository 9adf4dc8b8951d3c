#pragma once

#include "catalogue/GalleryCatalogue.h"
#include "catalogue/LibraryNode.h"

#include <filesystem>
#include <string_view>

namespace catalogue {

// The badge of a category row, kept as the row's item data.
enum class CategoryBadge : int {
    None = 0,            // installed and current
    UpdateAvailable = 1, // the catalogue names a newer version than "version.ini"
    NotDownloaded = 2,   // no node, a file, or a gallery without sub-categories
};

// The badge of the row showing gallery: its node is the root's folder at dataFolder / gallery.
CategoryBadge BadgeOf(const LibraryNode& root, const GalleryCatalogue& catalogue,
                      const std::filesystem::path& dataFolder, std::u16string_view gallery);

} // namespace catalogue
