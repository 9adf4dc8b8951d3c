#pragma once

#include "base/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace xml {

// A file opened for reading as a whole text. Only regular files open: a directory or a device
// has no length to take, and its reported size must never decide how much memory is claimed; a
// named pipe would leave the reader waiting for a writer.
class FileReader {
public:
    // The longest file accepted: offsets into a document are 32-bit, so a longer one could not
    // be indexed anyway.
    static constexpr uint64_t kMaxBytes = INT32_MAX;

    // 0, or the error number: that of the system, EISDIR for a directory, EINVAL for another
    // kind of file that is not a regular one, EFBIG for a file longer than kMaxBytes. Never
    // blocks.
    int Open(const std::filesystem::path& path);
    // The length taken when the file was opened.
    size_t Size() const { return static_cast<size_t>(m_file.Size()); }
    // Reads exactly `count` bytes from `offset`; 0, or the error number (EIO when the file ended
    // first).
    int ReadAt(uint64_t offset, char* buffer, size_t count) const;
    // 0, or the error number of closing.
    int Close();

private:
    base::RegularFile m_file;
};

} // namespace xml
