#include "base/ProcessTempFolder.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

// The folder in use, and its removal at the end of a normal run. rmdir removes only an empty
// folder, and a link in its place is never followed: rmdir does not act on links.
struct Current {
    std::mutex mutex;
    std::filesystem::path folder;
    ~Current() {
        if (!folder.empty())
            ::rmdir(folder.c_str());
    }
};

Current& TheCurrent() {
    static Current current;
    return current;
}

} // namespace

std::filesystem::path TempParent(const char* tmpdir) {
    if (tmpdir && tmpdir[0] == '/')
        return tmpdir;
    return "/tmp";
}

std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent) {
    std::string pattern = (parent / "velmora-XXXXXX").string();
    // mkdtemp creates the folder with mode 0700 and fails rather than reuse a name.
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

bool IsPrivateFolder(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::filesystem::path ProcessTempFolder() {
    Current& current = TheCurrent();
    std::lock_guard lock(current.mutex);
    if (current.folder.empty() || !IsPrivateFolder(current.folder))
        current.folder = MakePrivateFolder(TempParent(::getenv("TMPDIR")));
    return current.folder;
}

} // namespace base
