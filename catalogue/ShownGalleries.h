#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The galleries the user chose to show, in the data folder: "root" with one "item" per gallery.
inline constexpr std::u16string_view kShowFileName = u"Show.xml";
// At most this many galleries are shown; the file may hold more.
inline constexpr int kMaxShownGalleries = 101;

// The names in "Show.xml", in order: at most 101, each non-empty and listed once. A name that
// cannot be a folder name is left out (and does not count). Empty when the file is missing.
std::vector<std::u16string> ReadShownGalleries(const std::filesystem::path& dataFolder);

enum class AddShownResult {
    AlreadyShown, // the name was in "Show.xml"; the caller opens it
    Added,        // appended and saved; the caller reloads the tree and opens it
    LimitReached, // 101 or more items and the name is not among them; nothing changed
    Refused,      // the name cannot be a folder name, or the file could not be written
};

// Adds a gallery at the end of "Show.xml", creating the data folder and an empty "root" first
// when they are missing. The caller offers the gallery selection on LimitReached.
AddShownResult AddShownGallery(const std::filesystem::path& dataFolder, std::u16string_view name);

} // namespace catalogue
