#pragma once

#include <filesystem>
#include <string_view>

namespace net {

// A new file beside target that replaces target only when committed, so a failed transfer
// leaves the old file as it was and a reader never sees a half-written one. Destroying an
// uncommitted TempFile deletes it.
class TempFile {
public:
    // Creates the file; IsOpen() is false when the target's folder cannot take it.
    explicit TempFile(std::filesystem::path target);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Appends bytes; false on a write error (the file is then useless).
    bool Write(std::string_view bytes);
    // Closes the file and renames it over the target; false (and the file gone) on failure.
    bool Commit();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_target;
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_committed = false;
};

} // namespace net
