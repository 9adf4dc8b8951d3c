#include "base/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

// 0 for a regular file, else the error number that names why it is not one.
int KindError(mode_t mode) {
    if (S_ISREG(mode))
        return 0;
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

// The kind of what a descriptor has open; 0 for a regular file.
int OpenedKindError(int fd, uint64_t& size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    return KindError(info.st_mode);
}

// The descriptor was opened without blocking, for a named pipe that slipped in; a regular file
// is then read in the ordinary, blocking way.
void ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

} // namespace

RegularFile::~RegularFile() {
    Close();
}

int RegularFile::Open(const std::filesystem::path& path) {
    Close();
    // Looked at before opening, so that a device is never opened at all: opening some has
    // effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    if (const int error = KindError(info.st_mode))
        return error;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Asked again of what was opened: the name may have been given to something else meanwhile.
    uint64_t size = 0;
    if (const int error = OpenedKindError(fd, size)) {
        ::close(fd);
        return error;
    }
    ClearNonBlocking(fd);
    m_fd = fd;
    m_size = size;
    return 0;
}

int RegularFile::ReadAt(uint64_t offset, void* into, size_t count) const {
    char* buffer = static_cast<char*>(into);
    while (count > 0) {
        const ssize_t got = ::pread(m_fd, buffer, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return EIO;
        buffer += got;
        offset += static_cast<uint64_t>(got);
        count -= static_cast<size_t>(got);
    }
    return 0;
}

int RegularFile::Release() {
    const int fd = m_fd;
    m_fd = -1;
    m_size = 0;
    return fd;
}

int RegularFile::Close() {
    const int fd = Release();
    if (fd < 0)
        return 0;
    return ::close(fd) == 0 ? 0 : errno;
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int ReadRegularFile(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    RegularFile file;
    if (const int error = file.Open(path))
        return error;
    // Read to the end rather than to the length taken at opening: the file may grow meanwhile.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return error;
        }
        if (got == 0)
            return file.Close();
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

std::FILE* OpenRegularFileStream(const std::filesystem::path& path) {
    RegularFile file;
    if (const int error = file.Open(path)) {
        errno = error;
        return nullptr;
    }
    const int fd = file.Release();
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return stream;
}

int OpenRegularFileForWriting(const std::filesystem::path& path, unsigned mode) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return -1;
    }
    // No following and no blocking: should a link or a named pipe take the name again before
    // the open, the open fails instead of writing through it or waiting for a reader.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
        static_cast<mode_t>(mode));
    if (fd < 0)
        return -1;
    uint64_t size = 0;
    if (const int error = OpenedKindError(fd, size)) {
        ::close(fd);
        errno = error;
        return -1;
    }
    ClearNonBlocking(fd);
    return fd;
}

} // namespace base
