#include "favorites/MirrorDisk.h"

#include "base/EntryTypes.h"
#include "favorites/MirrorNames.h"
#include "net/FileHelpers.h"

#include <system_error>

namespace favorites {
namespace fs = std::filesystem;
namespace {

// Removes what stands at path without following it: a real folder with everything below it
// (DeleteTree does not follow the links inside), anything else as the entry itself.
bool RemoveEntry(const fs::path& path) {
    const fs::file_type type = base::TypeWithoutFollowing(path);
    if (type == fs::file_type::not_found || type == fs::file_type::none)
        return false;
    std::error_code error;
    if (type == fs::file_type::directory)
        net::DeleteTree(path);
    else
        fs::remove(path, error);
    return base::TypeWithoutFollowing(path) == fs::file_type::not_found;
}

} // namespace

bool MakeRoot(const fs::path& root) {
    if (base::TypeWithoutFollowing(root) == fs::file_type::symlink)
        RemoveEntry(root);
    return net::MakeDirectories(root) && base::IsRealFolder(root);
}

bool ClearRoot(const fs::path& root) {
    return RemoveEntry(root);
}

bool MakeFolderBelow(const fs::path& root, std::u16string_view name) {
    if (!base::IsRealFolder(root) || !AcceptServiceName(name, "folder"))
        return false;
    const fs::path folder = root / PathComponent(name);
    if (base::TypeWithoutFollowing(folder) == fs::file_type::symlink)
        RemoveEntry(folder);
    std::error_code error;
    fs::create_directory(folder, error);
    return base::IsRealFolder(folder);
}

bool DeleteBelow(const fs::path& root, std::initializer_list<std::u16string_view> parts) {
    if (parts.size() == 0 || !base::IsRealFolder(root))
        return false;
    fs::path path = root;
    for (std::u16string_view part : parts) {
        if (!base::IsRealFolder(path) || !AcceptServiceName(part, "mirror entry"))
            return false;
        path /= PathComponent(part);
    }
    return RemoveEntry(path);
}

} // namespace favorites
