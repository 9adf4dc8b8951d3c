#include "base/ReplacingFile.h"

#include "base/RegularFile.h"
#include "base/TempPath.h"
#include "base/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

constexpr int kAttempts = 16;

// The rename lives in the folder's entries: flushing the folder makes it last. A file system
// that cannot flush a folder (EINVAL) keeps its entries by other means.
int FlushFolder(const std::filesystem::path& folder) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

ReplacingFile::~ReplacingFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

int ReplacingFile::Create(const std::filesystem::path& target) {
    m_target = target;
    // The target keeps its mode when it is a regular file; a link to a device or a folder (0666,
    // 0777) must not make the data file that replaces it writable by everybody.
    struct stat old {};
    const bool regular = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = regular ? (old.st_mode & 07777) : 0644;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::filesystem::path candidate = base::TempPathBeside(target);
        if (candidate.empty())
            return EINVAL;
        m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_path = candidate;
            ::fchmod(m_fd, mode);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int ReplacingFile::Write(std::string_view bytes) {
    return m_fd < 0 ? EBADF : WriteAll(m_fd, bytes);
}

int ReplacingFile::Commit() {
    if (m_fd < 0)
        return EBADF;
    // Without the flush the rename may reach the disk before the data, and a power cut would
    // leave an empty or partial file under the target's name.
    int error = ::fsync(m_fd) == 0 ? 0 : errno;
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    if (error == 0 && std::rename(m_path.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(m_path.c_str());
    m_path.clear();
    return error != 0 ? error : FlushFolder(m_target.parent_path());
}

int CopyReplacing(const RegularFile& source, const std::filesystem::path& target) {
    constexpr size_t kPiece = 64 * 1024;
    ReplacingFile out;
    if (int error = out.Create(target))
        return error;
    std::string piece;
    for (uint64_t done = 0; done < source.Size(); done += piece.size()) {
        piece.resize(size_t(std::min<uint64_t>(kPiece, source.Size() - done)));
        if (int error = source.ReadAt(done, piece.data(), piece.size()))
            return error;
        if (int error = out.Write(piece))
            return error;
    }
    return out.Commit();
}

} // namespace base
