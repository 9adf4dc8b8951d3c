#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

// Changes to the mirror's folders on disk. Every change stays inside the mirror's root and never
// follows a symbolic link: a link found in the way is removed itself, never what it points to,
// and nothing is done below a link. Disk errors are not reported beyond the result: a folder that
// cannot be made stays missing and lists as empty.
namespace favorites {

// Makes root a real folder (with missing parents): a link standing at root is removed first.
// True when root is a real folder afterwards.
bool MakeRoot(const std::filesystem::path& root);

// Deletes root with everything in it; a link at root is removed itself. True when something
// was there and nothing is left.
bool ClearRoot(const std::filesystem::path& root);

// Makes root/name a real folder when root is one; a link standing there is removed first.
// False for a name AcceptServiceName refuses or when the folder is not there afterwards.
bool MakeFolderBelow(const std::filesystem::path& root, std::u16string_view name);

// Deletes root/parts[0]/parts[1]... with everything in it, when every part is a name
// AcceptServiceName takes, root is a real folder and so is every folder on the way down. True
// when something was deleted.
bool DeleteBelow(const std::filesystem::path& root,
                 std::initializer_list<std::u16string_view> parts);

} // namespace favorites
