#include "base/SingleInstance.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/SafeName.h"
#include "base/TextConvert.h"

namespace base {

std::filesystem::path SingleInstanceLock::LockFile(const std::u16string& name) {
    if (!IsSafeName(name))
        return {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path folder = runtime && *runtime == '/' ? runtime : "/tmp";
    return folder / (Utf16ToUtf8(name) + ".lock");
}

SingleInstanceLock::~SingleInstanceLock() {
    Release();
}

bool SingleInstanceLock::Acquire(const std::u16string& name) {
    if (m_fd >= 0)
        return true;
    const std::filesystem::path file = LockFile(name);
    if (file.empty())
        return false;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void SingleInstanceLock::Release() {
    if (m_fd < 0)
        return;
    // The file stays: removing it would let a third process lock a new file while a second
    // still waits on the old one.
    ::close(m_fd);
    m_fd = -1;
}

} // namespace base
