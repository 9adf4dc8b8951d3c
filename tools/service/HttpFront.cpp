#include "tools/service/HttpFront.h"

#include "tools/service/RequestReader.h"
#include "tools/service/SocketIo.h"

#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace service {

namespace {

constexpr int kReadTimeoutMs = 30000;

bool IsHopHeader(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "connection" || name == "keep-alive" || name == "expect" ||
           name == "transfer-encoding" || name == "content-length" || name == "proxy-connection";
}

// The request as the content server gets it: verb in upper case (the content server knows only
// the standard spellings), the body with an exact length, and a closing connection.
std::string ForwardedRequest(const RecordedRequest& request) {
    std::string method = request.method;
    for (char& c : method)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string text = method + " " + request.path;
    if (!request.query.empty())
        text += "?" + request.query;
    text += " HTTP/1.1\r\n";
    for (const auto& [name, value] : request.headers)
        if (!IsHopHeader(name))
            text += name + ": " + value + "\r\n";
    text += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    return text + request.body;
}

std::string PlainReply(int status, std::string_view reason) {
    std::string body = std::to_string(status) + " " + std::string(reason) + "\n";
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Lets the bytes already sent reach the peer before a reset would throw them away.
void Drain(int fd) {
    for (int i = 0; i < 2000; ++i) {
        int pending = 0;
        if (::ioctl(fd, SIOCOUTQ, &pending) != 0 || pending == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

HttpFront::HttpFront(RequestLog& log, FaultTable& faults) : m_log(log), m_faults(faults) {}

HttpFront::~HttpFront() {
    Stop();
}

int HttpFront::Start(int port, int backendPort) {
    if (m_listenFd >= 0)
        return -1;
    int bound = 0;
    m_listenFd = ListenLoopback(port, &bound);
    if (m_listenFd < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        Stop();
        return -1;
    }
    m_backendPort = backendPort;
    m_stopping = false;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return bound;
}

void HttpFront::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (int fd : m_connections)
            ::shutdown(fd, SHUT_RDWR);
    }
    m_changed.notify_all();
    if (m_wake[1] >= 0)
        (void)!::write(m_wake[1], "x", 1);
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_active == 0; });
    for (int* fd : {&m_listenFd, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

void HttpFront::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            return;
        }
        ++m_active;
        m_connections.insert(fd);
        std::thread([this, fd] { Serve(fd); }).detach();
    }
}

void HttpFront::Serve(int fd) {
    SetReceiveTimeout(fd, kReadTimeoutMs);
    RecordedRequest request;
    if (ReadRequest(fd, request)) {
        m_log.Add(request);
        Answer(fd, request, m_faults.Take(request));
    }
    // Only here, under the lock, does the socket leave the set and close: its number may be
    // handed to the next connection as soon as it is closed.
    std::lock_guard lock(m_mutex);
    m_connections.erase(fd);
    ::close(fd);
    --m_active;
    m_changed.notify_all();
}

void HttpFront::Answer(int fd, const RecordedRequest& request,
                       const std::optional<FaultRule>& fault) {
    if (!fault) {
        Relay(fd, request);
        return;
    }
    switch (fault->kind) {
    case FaultKind::Status500:
        SendAll(fd, PlainReply(500, "Internal Server Error"));
        return;
    case FaultKind::Delay:
        if (Wait(fault->delayMs))
            Relay(fd, request);
        return;
    default:
        break;
    }
    // The remaining faults cut into the body of the real reply, so fetch it whole first.
    int backend = ConnectLoopback(m_backendPort);
    if (backend < 0 || !SendAll(backend, ForwardedRequest(request))) {
        SendAll(fd, PlainReply(502, "Bad Gateway"));
    } else {
        std::string response;
        while (ReceiveInto(backend, response) > 0) {
        }
        SendFaulty(fd, response, *fault);
    }
    if (backend >= 0)
        ::close(backend);
}

void HttpFront::Relay(int fd, const RecordedRequest& request) {
    int backend = ConnectLoopback(m_backendPort);
    if (backend < 0 || !SendAll(backend, ForwardedRequest(request))) {
        SendAll(fd, PlainReply(502, "Bad Gateway"));
    } else {
        std::string chunk;
        while (ReceiveInto(backend, chunk) > 0) {
            if (!SendAll(fd, chunk))
                break;
            chunk.clear();
        }
    }
    if (backend >= 0)
        ::close(backend);
}

void HttpFront::SendFaulty(int fd, const std::string& response, const FaultRule& fault) {
    size_t headEnd = response.find("\r\n\r\n");
    size_t bodyStart = headEnd == std::string::npos ? response.size() : headEnd + 4;
    // The head declares the whole body; only half of it goes out before the fault.
    size_t cut = bodyStart + (response.size() - bodyStart) / 2;
    if (!SendAll(fd, std::string_view(response).substr(0, cut)))
        return;
    if (fault.kind == FaultKind::Stall) {
        if (Wait(fault.delayMs))
            SendAll(fd, std::string_view(response).substr(cut));
        return;
    }
    if (fault.kind == FaultKind::DropMidBody) {
        // Serve closes the socket, which is what lets the accept loop reuse its number; closing it
        // here would let Serve close (or Stop shut down) a newer connection under the same number.
        Drain(fd);
        ResetOnClose(fd);
    }
}

bool HttpFront::Wait(int ms) {
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

} // namespace service
