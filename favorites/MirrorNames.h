#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// The names of the local favorites mirror and the one check that names from the service pass
// before they become paths.
namespace favorites {

// A user's mirror folder is named after the user number followed by this.
inline constexpr std::u16string_view kFavoritesSuffix = u"_收藏";
// The folder the service is asked to create when the user has none.
inline constexpr std::u16string_view kDefaultFolderName = u"收藏夹1";
// The favorites row has this many folder buttons; later folders get none.
inline constexpr size_t kFolderButtonCount = 18;

// The signed-in user's mirror: dataFolder + "/<user id>_收藏".
std::filesystem::path FavoritesRoot(const std::filesystem::path& dataFolder, int userId);

// True when a folder or file name from the service may become one path component below the
// mirror (base::IsSafeName: not empty, ".", "..", and without '/', '\' or NUL). Otherwise writes
// a diagnostic line naming what (a folder, a drawing) was refused and returns false.
bool AcceptServiceName(std::u16string_view name, std::string_view what);

// name as a path component (UTF-8); only for names AcceptServiceName took.
std::filesystem::path PathComponent(std::u16string_view name);

} // namespace favorites
