#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace catalogue::test {

// A folder's content: each item's path below it ('/'-separated, folders ending in '/') and its
// size (0 for folders).
using Listing = std::map<std::string, std::uintmax_t>;

inline Listing ListFolder(const std::filesystem::path& folder) {
    Listing listing;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().lexically_relative(folder).generic_string();
        if (it->is_directory())
            listing[name + "/"] = 0;
        else
            listing[name] = it->file_size();
    }
    return listing;
}

// Creates folder holding listing, each file filled with its size in bytes.
inline void MakeFolder(const std::filesystem::path& folder, const Listing& listing) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, size] : listing) {
        if (name.ends_with('/')) {
            std::filesystem::create_directories(folder / name);
            continue;
        }
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << std::string(size, 'o');
    }
}

} // namespace catalogue::test
