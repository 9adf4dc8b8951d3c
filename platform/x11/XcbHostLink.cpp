#include "platform/x11/XcbHostLink.h"

#include "base/TextConvert.h"
#include "host/HostProtocol.h"
#include "host/HostWire.h"
#include "platform/x11/XcbCalls.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace x11 {

namespace {

// The longest text request read, in 32-bit units (4 MB of UTF-16).
constexpr std::uint32_t kMaxCopyDataLongs = 1u << 20;

} // namespace

XcbHostLink::XcbHostLink(xcb_connection_t* connection)
    : m_connection(connection), m_messageAtom(InternAtom(connection, host::kMessageAtomName)),
      m_replyAtom(InternAtom(connection, host::kReplyAtomName)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbHostLink::~XcbHostLink() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XcbHostLink::Post(base::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
                       std::uint32_t lparam) {
    return SendClientMessage(m_connection, target, m_messageAtom, {msg, wparam, lparam, 0, 0});
}

bool XcbHostLink::SetWindowText(base::WindowHandle target, const std::u16string& text) {
    if (target == 0)
        return false;
    return SetWindowTextProperties(m_connection, target, base::Utf16ToUtf8(text));
}

bool XcbHostLink::IsWindow(base::WindowHandle target) {
    if (target == 0)
        return false;
    const auto cookie = xcb_get_window_attributes(m_connection, target);
    xcb_generic_error_t* error = nullptr;
    std::free(xcb_get_window_attributes_reply(m_connection, cookie, &error));
    std::free(error);
    return error == nullptr;
}

void XcbHostLink::Listen(base::WindowHandle own, host::HostLinkListener* listener) {
    m_own = own;
    m_listener = listener;
}

bool XcbHostLink::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_listener == nullptr || eventType != "xcb_generic_event_t")
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    // Events that come through SendEvent carry bit 0x80.
    if ((generic->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* event = static_cast<const xcb_client_message_event_t*>(message);
    if (event->window != m_own || event->type != m_messageAtom || event->format != 32)
        return false;
    const std::uint32_t* data = event->data.data32;
    if (data[0] == host::kCopyDataMessage)
        HandleCopyData(*event);
    else
        m_listener->OnHostMessage(data[0], data[1], data[2]);
    return true;
}

void XcbHostLink::HandleCopyData(const xcb_client_message_event_t& event) {
    const std::uint32_t sender = event.data.data32[1];
    const std::uint32_t dataWord = event.data.data32[2];
    const std::uint32_t property = event.data.data32[3];
    const auto cookie = xcb_get_property(m_connection, 1, m_own, property,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxCopyDataLongs);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
    std::u16string text;
    if (reply && reply->format == 8) {
        const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
        text = host::DecodeUtf16Le(bytes, xcb_get_property_value_length(reply.get()));
    }
    if (reply && reply->bytes_after > 0) {
        // The server deletes a property only when it was read to its end.
        xcb_delete_property(m_connection, m_own, property);
    }
    const std::uint32_t result = m_listener->OnCopyData(dataWord, std::move(text), sender);
    SendClientMessage(m_connection, sender, m_replyAtom,
                      {host::kCopyDataMessage, result, property, 0, 0});
}

} // namespace x11
