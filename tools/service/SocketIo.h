#pragma once

#include <string>
#include <string_view>

// Small blocking helpers over POSIX sockets, used by the request front.
namespace service {

// Writes every byte; false when the peer is gone.
bool SendAll(int fd, std::string_view bytes);
// Reads up to `size` bytes and appends them; returns the count, 0 at end of stream, -1 on error or
// time-out.
long ReceiveInto(int fd, std::string& buffer, size_t size = 16384);
// Connects to 127.0.0.1:port; -1 on failure.
int ConnectLoopback(int port);
// Listens on 127.0.0.1:port (0 picks one); -1 on failure. The chosen port goes to *boundPort.
int ListenLoopback(int port, int* boundPort);
// Gives blocking reads on fd a time-out.
void SetReceiveTimeout(int fd, int ms);
// Makes the coming close of fd end the connection with a reset instead of an orderly end; the
// caller still owns fd and closes it as usual.
void ResetOnClose(int fd);

} // namespace service
