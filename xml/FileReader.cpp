#include "xml/FileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xml {

FileReader::~FileReader() {
    Close();
}

int FileReader::Open(const std::filesystem::path& path) {
    Close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return errno;
    struct stat info {};
    int error = 0;
    if (::fstat(m_fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > kMaxBytes)
        error = EFBIG;
    if (error != 0) {
        Close();
        return error;
    }
    m_size = static_cast<size_t>(info.st_size);
    return 0;
}

int FileReader::ReadAt(uint64_t offset, char* buffer, size_t count) const {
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

int FileReader::Close() {
    if (m_fd < 0)
        return 0;
    const int result = ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    return result == 0 ? 0 : errno;
}

} // namespace xml
