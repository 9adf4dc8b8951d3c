#include "base/LeftoverTemporaries.h"

#include "base/TempPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace base {
namespace {

constexpr size_t kDigits = 16;

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Whether a temporary file's name was made for the file named `of` (any file when empty).
bool MadeFor(std::string_view name, std::string_view of) {
    return of.empty() || name.substr(1, name.size() - kTempNameExtra) == of;
}

// Sweeps the open folder `fd` (and closes it), `levels` sub-folder levels down. Every look and
// deletion is made relative to the open folder without following links, so a name swapped for a
// link meanwhile can lead nowhere outside it.
size_t SweepFolder(int fd, std::string_view of, int levels) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return 0;
    }
    size_t removed = 0;
    std::vector<std::string> folders;
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view name = item->d_name;
        const bool temporary = IsLeftoverTemporaryName(name) && MadeFor(name, of);
        if (!temporary && (levels == 0 || name == "." || name == ".."))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (temporary && S_ISREG(info.st_mode))
            removed += ::unlinkat(::dirfd(dir), item->d_name, 0) == 0 ? 1 : 0;
        else if (levels > 0 && S_ISDIR(info.st_mode))
            folders.emplace_back(name);
    }
    for (const std::string& name : folders) {
        const int sub =
            ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0)
            removed += SweepFolder(sub, of, levels - 1);
    }
    ::closedir(dir);
    return removed;
}

size_t Sweep(const std::filesystem::path& folder, std::string_view of, int levels) {
    if (folder.empty())
        return 0;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? 0 : SweepFolder(fd, of, levels);
}

} // namespace

bool IsLeftoverTemporaryName(std::string_view name) {
    if (name.size() < kTempNameExtra + 1 || name.front() != '.')
        return false;
    const std::string_view digits = name.substr(name.size() - kDigits);
    for (char c : digits)
        if (!IsLowerHex(c))
            return false;
    return name[name.size() - kDigits - 1] == '.';
}

size_t SweepLeftoverTemporaries(const std::filesystem::path& folder, int levels) {
    return Sweep(folder, {}, levels);
}

size_t SweepLeftoverTemporariesOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.empty() ? 0 : Sweep(file.parent_path(), name, 0);
}

} // namespace base
