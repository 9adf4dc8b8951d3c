#include "net/FileHelpers.h"

#include <system_error>

namespace net {
namespace fs = std::filesystem;

namespace {

// Gives the owner full rights on every folder below root, so that read-only entries can go
// (on this platform a file's removal needs write access to its folder, not to the file).
void OpenFolderRights(const fs::path& root) {
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (it->is_directory(entryError) && !it->is_symlink(entryError))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, entryError);
    }
}

bool CopyThenDelete(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             ec);
    if (ec)
        return false;
    fs::remove_all(source, ec);
    return !ec;
}

} // namespace

void DeleteTree(const fs::path& folder) {
    if (folder.empty())
        return;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(folder, ec)))
        OpenFolderRights(folder);
    fs::remove_all(folder, ec);
}

bool MovePath(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    if (source.empty() || destination.empty() || !fs::exists(fs::symlink_status(source, ec)))
        return false;
    fs::rename(source, destination, ec);
    if (!ec)
        return true;
    if (ec == std::errc::cross_device_link)
        return CopyThenDelete(source, destination);
    return false;
}

bool MakeDirectories(const fs::path& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::u16string FileNameOfPath(std::u16string_view path) {
    size_t slash = path.rfind(u'/');
    if (slash == std::u16string_view::npos || slash < 1)
        return {};
    return std::u16string(path.substr(slash + 1));
}

} // namespace net
