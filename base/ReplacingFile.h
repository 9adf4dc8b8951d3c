#pragma once

#include <filesystem>
#include <string_view>

namespace base {

// A new file written beside its target and renamed over it when committed, so that a reader
// sees the old file or the new one and never a torn one, even after a power cut. Its hidden name
// is the target's name between '.' and '.' and sixteen hexadecimal digits (base::TempPathBeside).
// An uncommitted file is deleted when the object goes. Each step returns 0 or the error number.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file with the target's permission bits (0644 for a new target).
    int Create(const std::filesystem::path& target);
    // Appends bytes; after an error the file is useless and only worth dropping.
    int Write(std::string_view bytes);
    // Flushes the file to disk, closes it, renames it over the target and flushes the folder so
    // that the rename lasts. A failure before the rename leaves the target as it was and removes
    // the temporary file; a failure to flush the folder is reported with the new file in place.
    // EBADF without a created file.
    int Commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_path;
    int m_fd = -1;
};

class RegularFile;

// Copies the whole of the open source to target through a replacing file, in pieces, so memory
// does not grow with the file and target is the old or the new file at every instant; 0, or the
// error number of the step that failed (target then unchanged).
int CopyReplacing(const RegularFile& source, const std::filesystem::path& target);

} // namespace base
