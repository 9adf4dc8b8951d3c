#pragma once

#include <filesystem>
#include <string_view>

namespace base {

// A new file written beside its target and renamed over it when committed, so that a reader
// sees the old file or the new one and never a torn one. An uncommitted file is deleted when
// the object goes. Each step returns 0 or the error number.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file with the target's permission bits (0644 for a new target).
    int Create(const std::filesystem::path& target);
    int Write(std::string_view bytes);
    // Flushes the file to disk, closes it and renames it over the target.
    int Commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_path;
    int m_fd = -1;
};

} // namespace base
