#include "platform/x11/XcbCalls.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace x11 {

bool Succeeded(xcb_connection_t* connection, xcb_void_cookie_t cookie) {
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    std::free(error);
    return error == nullptr;
}

std::uint32_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

bool SendClientMessage(xcb_connection_t* connection, std::uint32_t target, std::uint32_t type,
                       const std::uint32_t (&data)[5]) {
    if (target == 0)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = type;
    std::memcpy(event.data.data32, data, sizeof(data));
    const auto cookie = xcb_send_event_checked(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                                               reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return Succeeded(connection, cookie);
}

bool SetWindowTextProperties(xcb_connection_t* connection, std::uint32_t window,
                             std::string_view utf8) {
    const std::uint32_t utf8String = InternAtom(connection, "UTF8_STRING");
    const std::uint32_t netWmName = InternAtom(connection, "_NET_WM_NAME");
    // _NET_WM_NAME is the authoritative text; WM_NAME carries the same bytes for older readers.
    bool written = true;
    for (std::uint32_t property : {netWmName, std::uint32_t{XCB_ATOM_WM_NAME}}) {
        const auto cookie = xcb_change_property_checked(
            connection, XCB_PROP_MODE_REPLACE, window, property, utf8String, 8,
            static_cast<std::uint32_t>(utf8.size()), utf8.data());
        xcb_flush(connection);
        written = Succeeded(connection, cookie) && written;
    }
    return written;
}

} // namespace x11
