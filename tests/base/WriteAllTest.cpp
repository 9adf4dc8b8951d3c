#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "base/WriteAll.h"

namespace base {
namespace {

std::string ReadToEnd(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(got));
    return bytes;
}

// More than a pipe or a socket buffers, so the writer has to wait for the reader on the way.
TEST(WriteAll, EveryByteArrivesThroughAPipeAndASocket) {
    std::string payload(3 << 20, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7 + i / 4096);
    for (Descriptor kind : {Descriptor::FileOrPipe, Descriptor::Socket}) {
        SCOPED_TRACE(kind == Descriptor::Socket ? "socket" : "pipe");
        int fds[2];
        ASSERT_EQ(kind == Descriptor::Socket ? ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds)
                                             : ::pipe(fds),
                  0);
        std::string received;
        std::thread reader([&] { received = ReadToEnd(fds[0]); });
        EXPECT_EQ(WriteAll(fds[1], payload, kind), 0);
        ::close(fds[1]);
        reader.join();
        ::close(fds[0]);
        EXPECT_TRUE(received == payload) << received.size() << " of " << payload.size();
    }
}

TEST(WriteAll, NothingToWriteMakesNoCall) {
    EXPECT_EQ(WriteAll(-1, ""), 0);
}

TEST(WriteAll, TheFailingWriteGivesItsErrorNumber) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct Case {
        const char* name;
        int fd;
        int error;
    } cases[] = {
        {.name = "disk full", .fd = full, .error = ENOSPC},
        {.name = "opened for reading", .fd = readOnly, .error = EBADF},
        {.name = "no descriptor", .fd = -1, .error = EBADF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteAll(c.fd, "bytes"), c.error);
    }
    ::close(full);
    ::close(readOnly);
}

// A peer that hung up must cost the writer an error, not the process.
TEST(WriteAll, ASocketWhosePeerIsGoneGivesEpipeWithoutTheSignal) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ::close(fds[0]);
    EXPECT_EQ(WriteAll(fds[1], "bytes", Descriptor::Socket), EPIPE);
    ::close(fds[1]);
}

} // namespace
} // namespace base
