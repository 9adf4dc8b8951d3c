#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace hostsim {

// A protocol message that arrived at one of the host's windows.
struct HostEvent {
    enum class Kind { Message, Reply };
    Kind kind;
    std::uint32_t window;
    std::uint32_t data[5];
};

// The host's own X11 connection: its windows and the protocol's messages, properties and
// replies. Every send is flushed at once.
class XcbHost {
public:
    // Connects to $DISPLAY; Connected() tells whether that worked.
    XcbHost();
    ~XcbHost();
    XcbHost(const XcbHost&) = delete;
    XcbHost& operator=(const XcbHost&) = delete;

    bool Connected() const { return m_connection != nullptr; }
    // True once the connection to the X server broke.
    bool Broken() const;
    // The connection's file descriptor, for poll; -1 when not connected.
    int Fd() const;

    // A visible top-level window with the given title; 0 on failure.
    std::uint32_t CreateHostWindow(const std::string& title);
    void DestroyWindow(std::uint32_t window);

    // Posts {msg, wparam, lparam} to target; false when the target does not exist.
    bool Post(std::uint32_t target, std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam);
    // Stores text (UTF-8 in, UTF-16LE on the wire) in a fresh property of target and sends the
    // request from sender. Returns the property atom that the reply will name; 0 on failure.
    std::uint32_t SendCopyData(std::uint32_t target, std::uint32_t sender, std::uint32_t dataWord,
                               const std::string& text);

    // The window's text: _NET_WM_NAME, else WM_NAME; "" when it has none.
    std::string WindowText(std::uint32_t window);
    // A top-level window (or a child of one) whose _NET_WM_NAME is title; 0 when none.
    std::uint32_t FindWindowTitled(const std::string& title);

    // The next protocol message already received, without blocking; nullopt when none.
    std::optional<HostEvent> NextEvent();

private:
    std::uint32_t InternAtom(const std::string& name);
    bool Send(std::uint32_t target, const std::uint32_t (&data)[5]);
    bool SetTitle(std::uint32_t window, const std::string& title);
    std::string ReadUtf8Property(std::uint32_t window, std::uint32_t property);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_messageAtom = 0;
    std::uint32_t m_replyAtom = 0;
    std::uint32_t m_copyDataAtom = 0;
    std::uint32_t m_netWmNameAtom = 0;
    std::uint32_t m_utf8StringAtom = 0;
    std::uint32_t m_requests = 0;
};

} // namespace hostsim
