#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzzsupport {

// A private folder under the system's temporary folder for the life of the process, removed
// with everything in it when the process ends. Aborts when it cannot be made: a fuzz body
// without its folder would write somewhere else.
inline const std::filesystem::path& PrivateFolder() {
    struct Folder {
        Folder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
            if (!::mkdtemp(pattern.data()))
                std::abort();
            path = pattern;
        }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

// Empties folder (made when missing); aborts when that fails.
inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error || !std::filesystem::create_directories(folder, error))
        std::abort();
}

} // namespace fuzzsupport
