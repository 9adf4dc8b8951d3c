#pragma once

#include "host/HostLink.h"

#include <QAbstractNativeEventFilter>

struct xcb_connection_t;
struct xcb_client_message_event_t;

namespace x11 {

// The host link over X11, on Qt's own xcb connection: a client message sent with event mask 0
// reaches only the connection that created the window, and the order of "set the host's text,
// then post" holds only on one connection. Every send is flushed at once.
class XcbHostLink : public host::HostLink, public QAbstractNativeEventFilter {
public:
    // Interns the protocol's atoms on the connection and filters the application's native
    // events. Needs a running QGuiApplication on the "xcb" platform.
    explicit XcbHostLink(xcb_connection_t* connection);
    ~XcbHostLink() override;

    bool Post(base::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
              std::uint32_t lparam) override;
    bool SetWindowText(base::WindowHandle target, const std::u16string& text) override;
    bool IsWindow(base::WindowHandle target) override;
    void Listen(base::WindowHandle own, host::HostLinkListener* listener) override;

    // Takes the protocol's client messages to the listening window; true for those it handled.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void HandleCopyData(const xcb_client_message_event_t& event);

    xcb_connection_t* m_connection;
    std::uint32_t m_messageAtom;
    std::uint32_t m_replyAtom;
    base::WindowHandle m_own = 0;
    host::HostLinkListener* m_listener = nullptr;
};

} // namespace x11
