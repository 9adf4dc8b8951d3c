#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace xml {

// A file opened for reading as a whole text. Only regular files open: a directory or a device
// has no length to take, and its reported size must never decide how much memory is claimed.
class FileReader {
public:
    // The longest file accepted: offsets into a document are 32-bit, so a longer one could not
    // be indexed anyway.
    static constexpr uint64_t kMaxBytes = INT32_MAX;

    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // 0, or the error number: that of the system, EISDIR for a directory, EINVAL for another
    // kind of file that is not a regular one, EFBIG for a file longer than kMaxBytes.
    int Open(const std::filesystem::path& path);
    // The length taken when the file was opened.
    size_t Size() const { return m_size; }
    // Reads exactly `count` bytes from `offset`; 0, or the error number (EIO when the file ended
    // first).
    int ReadAt(uint64_t offset, char* buffer, size_t count) const;
    // 0, or the error number of closing.
    int Close();

private:
    int m_fd = -1;
    size_t m_size = 0;
};

} // namespace xml
