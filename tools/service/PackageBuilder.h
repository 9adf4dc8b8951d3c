#pragma once

#include "tools/service/LibraryScanner.h"

#include <filesystem>

namespace service {

// Writes the gallery's package: a ZIP whose entries all lie under a folder named after the
// gallery ("<name>/", "<name>/<sub-category>/", "<name>/<sub-category>/<drawing>.dwg"), so that
// unpacking it into the data folder creates the gallery folder. Only the gallery's sub-folders
// and their contents go in. Names are UTF-8 with the UTF-8 flag, or GB18030 without it for a
// gallery with legacy names. Entry times are fixed, so the same library gives the same bytes.
// False when the archive cannot be written (no file is left behind then).
bool BuildPackage(const GalleryEntry& gallery, const std::filesystem::path& archive);

} // namespace service
