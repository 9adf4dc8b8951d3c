#include "base/WriteAll.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace base {
namespace {

ssize_t WriteOnce(int fd, std::string_view bytes, Descriptor kind) {
    if (kind == Descriptor::Socket)
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return ::write(fd, bytes.data(), bytes.size());
}

} // namespace

int WriteAll(int fd, std::string_view bytes, Descriptor kind) {
    while (!bytes.empty()) {
        const ssize_t written = WriteOnce(fd, bytes, kind);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // A write that takes nothing would be repeated for ever.
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

} // namespace base
