#include "net/TempFile.h"

#include "base/TempPath.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace net {

// A random name beside the target, with O_EXCL guarding against the unlikely clash.
TempFile::TempFile(std::filesystem::path target) : m_target(std::move(target)) {
    for (unsigned attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_path = base::TempPathBeside(m_target);
        if (m_path.empty())
            break;
        // Mode 0666 under the umask gives the same rights as a plainly created file.
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    // A name that was taken belongs to someone else and must not be deleted later.
    if (m_fd < 0)
        m_path.clear();
}

TempFile::~TempFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_path.empty())
        ::unlink(m_path.c_str());
}

bool TempFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool TempFile::Commit() {
    if (m_fd < 0)
        return false;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed || ::rename(m_path.c_str(), m_target.c_str()) != 0)
        return false;
    m_committed = true;
    return true;
}

} // namespace net
