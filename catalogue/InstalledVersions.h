#pragma once

#include "catalogue/GalleryCatalogue.h"

#include <filesystem>
#include <string_view>

namespace catalogue {

// The installed package versions, in the data folder: section "version", one key per gallery.
inline constexpr std::u16string_view kVersionFileName = u"version.ini";
inline constexpr std::u16string_view kVersionSection = u"version";

// The installed version of a gallery read as a decimal integer; 0 when it is not recorded.
int InstalledVersion(const std::filesystem::path& dataFolder, std::u16string_view gallery);

// Records ver as the installed version of a gallery. False when the file cannot be written or
// the name cannot be a key.
bool RecordInstalledVersion(const std::filesystem::path& dataFolder, std::u16string_view gallery,
                            std::u16string_view ver);

// True when the catalogue names a non-empty version of the gallery above the installed one.
bool IsUpdateAvailable(const GalleryItem& item, const std::filesystem::path& dataFolder);

} // namespace catalogue
