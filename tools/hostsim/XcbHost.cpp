#include "tools/hostsim/XcbHost.h"

#include "base/TextConvert.h"
#include "host/HostProtocol.h"
#include "host/HostWire.h"
#include "platform/x11/XcbCalls.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace hostsim {

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

XcbHost::XcbHost() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_messageAtom = InternAtom(host::kMessageAtomName);
    m_replyAtom = InternAtom(host::kReplyAtomName);
    m_copyDataAtom = InternAtom(host::kCopyDataAtomName);
    m_netWmNameAtom = InternAtom("_NET_WM_NAME");
    m_utf8StringAtom = InternAtom("UTF8_STRING");
}

XcbHost::~XcbHost() {
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
}

bool XcbHost::Broken() const {
    return m_connection == nullptr || xcb_connection_has_error(m_connection) != 0;
}

int XcbHost::Fd() const {
    return m_connection ? xcb_get_file_descriptor(m_connection) : -1;
}

std::uint32_t XcbHost::InternAtom(const std::string& name) {
    return x11::InternAtom(m_connection, name);
}

bool XcbHost::SetTitle(std::uint32_t window, const std::string& title) {
    return x11::SetWindowTextProperties(m_connection, window, title);
}

std::uint32_t XcbHost::CreateHostWindow(const std::string& title) {
    const std::uint32_t window = xcb_generate_id(m_connection);
    const std::uint32_t values[] = {0xFFFFFF};
    const auto cookie = xcb_create_window_checked(
        m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 480, 320, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
    if (!x11::Succeeded(m_connection, cookie) || !SetTitle(window, title))
        return 0;
    xcb_map_window(m_connection, window);
    xcb_flush(m_connection);
    return window;
}

void XcbHost::DestroyWindow(std::uint32_t window) {
    // Checked, so the window is gone for every client by the time this returns.
    x11::Succeeded(m_connection, xcb_destroy_window_checked(m_connection, window));
}

bool XcbHost::Send(std::uint32_t target, const std::uint32_t (&data)[5]) {
    return x11::SendClientMessage(m_connection, target, m_messageAtom, data);
}

bool XcbHost::Post(std::uint32_t target, std::uint32_t msg, std::uint32_t wparam,
                   std::uint32_t lparam) {
    return Send(target, {msg, wparam, lparam, 0, 0});
}

std::uint32_t XcbHost::SendCopyData(std::uint32_t target, std::uint32_t sender,
                                    std::uint32_t dataWord, const std::string& text) {
    // A property name of its own per request, so that requests in flight never share one.
    const std::uint32_t property =
        InternAtom(std::string(host::kCopyDataAtomName) + "_" + std::to_string(sender) + "_" +
                   std::to_string(++m_requests));
    const std::string bytes = host::EncodeUtf16Le(base::Utf8ToUtf16(text));
    const auto cookie =
        xcb_change_property_checked(m_connection, XCB_PROP_MODE_REPLACE, target, property,
                                    m_copyDataAtom, 8, bytes.size(), bytes.data());
    if (!x11::Succeeded(m_connection, cookie) ||
        !Send(target, {host::kCopyDataMessage, sender, dataWord, property, 0}))
        return 0;
    return property;
}

std::string XcbHost::ReadUtf8Property(std::uint32_t window, std::uint32_t property) {
    const auto cookie =
        xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr),
                                          &std::free);
    if (!reply || reply->format != 8)
        return {};
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(value, xcb_get_property_value_length(reply.get()));
}

std::string XcbHost::WindowText(std::uint32_t window) {
    std::string text = ReadUtf8Property(window, m_netWmNameAtom);
    return text.empty() ? ReadUtf8Property(window, XCB_ATOM_WM_NAME) : text;
}

std::uint32_t XcbHost::FindWindowTitled(const std::string& title) {
    // Without a window manager the top-level windows are the root's children; with one they
    // may sit one level lower, inside the manager's frames.
    const auto rootCookie = xcb_query_tree(m_connection, m_root);
    Reply<xcb_query_tree_reply_t> top(xcb_query_tree_reply(m_connection, rootCookie, nullptr),
                                      &std::free);
    if (!top)
        return 0;
    const xcb_window_t* windows = xcb_query_tree_children(top.get());
    for (int i = 0; i < xcb_query_tree_children_length(top.get()); ++i) {
        if (ReadUtf8Property(windows[i], m_netWmNameAtom) == title)
            return windows[i];
        const auto cookie = xcb_query_tree(m_connection, windows[i]);
        Reply<xcb_query_tree_reply_t> inner(xcb_query_tree_reply(m_connection, cookie, nullptr),
                                            &std::free);
        const xcb_window_t* children = inner ? xcb_query_tree_children(inner.get()) : nullptr;
        for (int j = 0; inner && j < xcb_query_tree_children_length(inner.get()); ++j)
            if (ReadUtf8Property(children[j], m_netWmNameAtom) == title)
                return children[j];
    }
    return 0;
}

std::optional<HostEvent> XcbHost::NextEvent() {
    while (xcb_generic_event_t* generic = xcb_poll_for_event(m_connection)) {
        Reply<xcb_generic_event_t> owned(generic, &std::free);
        if ((generic->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto* event = reinterpret_cast<const xcb_client_message_event_t*>(generic);
        if (event->format != 32 || (event->type != m_messageAtom && event->type != m_replyAtom))
            continue;
        HostEvent result{event->type == m_replyAtom ? HostEvent::Kind::Reply
                                                    : HostEvent::Kind::Message,
                         event->window,
                         {}};
        std::memcpy(result.data, event->data.data32, sizeof(result.data));
        return result;
    }
    return std::nullopt;
}

} // namespace hostsim
