#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

// Things that are not regular files, put where a reader expects a file, and a guard that turns a
// reader that blocks on one into a failure instead of a hung test run.
namespace testsupport {

enum class NonRegularKind { NamedPipe, Socket, Folder, Device };

inline const char* KindName(NonRegularKind kind) {
    switch (kind) {
    case NonRegularKind::NamedPipe:
        return "named pipe";
    case NonRegularKind::Socket:
        return "socket";
    case NonRegularKind::Folder:
        return "folder";
    case NonRegularKind::Device:
        return "device";
    }
    return "?";
}

// Makes a thing of `kind` at `at` and returns its path. A test cannot make a device node, so
// Device makes nothing and returns /dev/zero, a device that never runs dry. Empty on failure.
inline std::filesystem::path MakeNonRegular(NonRegularKind kind, const std::filesystem::path& at) {
    std::error_code error;
    std::filesystem::create_directories(at.parent_path(), error);
    switch (kind) {
    case NonRegularKind::NamedPipe:
        return ::mkfifo(at.c_str(), 0600) == 0 ? at : std::filesystem::path();
    case NonRegularKind::Socket: {
        // The socket's file stays once the socket is closed; opening it fails all the same.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (at.native().size() >= sizeof address.sun_path)
            return {};
        std::strcpy(address.sun_path, at.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound ? at : std::filesystem::path();
    }
    case NonRegularKind::Folder:
        return std::filesystem::create_directory(at, error) ? at : std::filesystem::path();
    case NonRegularKind::Device:
        return "/dev/zero";
    }
    return {};
}

// Runs `work` on a thread of its own; nothing when it has not ended within a second. A hung run
// is let go without waiting for it (its future is leaked on purpose), so the test fails instead
// of hanging the suite.
template <class Work> auto WithinASecond(Work work) -> std::optional<decltype(work())> {
    auto done = std::async(std::launch::async, std::move(work));
    if (done.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
        new decltype(done)(std::move(done));
        return std::nullopt;
    }
    return done.get();
}

} // namespace testsupport
