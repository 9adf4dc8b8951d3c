#include "base/EntryTypes.h"

#include <cstdio>
#include <fcntl.h>
#include <system_error>

namespace base {

namespace fs = std::filesystem;

fs::file_type TypeWithoutFollowing(const fs::path& path) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    return type == fs::file_type::none ? fs::file_type::not_found : type;
}

bool IsRealFolder(const fs::path& path) {
    return TypeWithoutFollowing(path) == fs::file_type::directory;
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace base
