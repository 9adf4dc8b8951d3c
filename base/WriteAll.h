#pragma once

#include <string_view>

namespace base {

// What a descriptor leads to, for how bytes go out through it.
enum class Descriptor {
    FileOrPipe,
    Socket, // sent without the signal a vanished peer would raise, so the process lives on
};

// Writes every byte of bytes to fd, writing again after an interruption or a short write.
// Returns 0, or the error number of the write that failed (EIO when a write takes no byte; EPIPE
// when a socket's peer is gone). Nothing to write returns 0 without a call.
int WriteAll(int fd, std::string_view bytes, Descriptor kind = Descriptor::FileOrPipe);

} // namespace base
