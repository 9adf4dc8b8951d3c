#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Reading files from folders that the user, a package or the service fills. Only regular files
// are read: a named pipe, socket, device or folder named like a data file is "no file", and
// nothing here ever blocks on one. Symbolic links to regular files are followed.
namespace base {

// A regular file open for reading; closed when the object goes.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // 0, or the error number: the system's (ENOENT for a missing file or a dangling link),
    // EISDIR for a folder, EINVAL for any other file that is not regular. Never blocks.
    int Open(const std::filesystem::path& path);
    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor, -1 when not open; it stays owned by this object.
    int Fd() const { return m_fd; }
    // The length when the file was opened; 0 when not open.
    uint64_t Size() const { return m_size; }
    // Reads exactly `count` bytes from `offset`; 0, or the error number (EIO when the file ends
    // first).
    int ReadAt(uint64_t offset, void* into, size_t count) const;
    // Hands the descriptor over to the caller, who closes it; -1 when not open.
    int Release();
    // 0, or the error number of closing.
    int Close();

private:
    int m_fd = -1;
    uint64_t m_size = 0;
};

// True when path names a regular file, following links. The file is never opened, so this never
// blocks, whatever the path names.
bool IsRegularFile(const std::filesystem::path& path);

// Reads the whole of a regular file into bytes; 0, or the error number of RegularFile::Open or
// of reading (bytes then empty).
int ReadRegularFile(const std::filesystem::path& path, std::string& bytes);

// The file opened as a binary stream for reading, for readers built on stdio; null (errno set)
// when it is not a regular file or cannot be opened.
std::FILE* OpenRegularFileStream(const std::filesystem::path& path);

// Opens path for writing as an empty regular file of its own, creating it with `mode` under the
// umask. What stands there and is not a regular file (a link of any kind, a named pipe, socket
// or device) is removed and replaced by the new file, so nothing is written through it. The
// descriptor, or -1 with errno set (EISDIR for a folder). Never blocks.
int OpenRegularFileForWriting(const std::filesystem::path& path, unsigned mode = 0666);

} // namespace base
