#include "platform/x11/StaysOnTop.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/x11/XcbCalls.h"

namespace x11 {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

bool IsMapped(xcb_connection_t* connection, std::uint32_t window) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, FreeDeleter> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

std::uint32_t RootOf(xcb_connection_t* connection, std::uint32_t window) {
    std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? geometry->root : 0;
}

void RewriteStateProperty(xcb_connection_t* connection, std::uint32_t window, std::uint32_t state,
                          std::uint32_t aboveAtom, bool above) {
    std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    std::vector<std::uint32_t> atoms;
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    std::erase(atoms, aboveAtom);
    if (above)
        atoms.push_back(aboveAtom);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        std::uint32_t(atoms.size()), atoms.data());
}

} // namespace

void SetStaysOnTop(xcb_connection_t* connection, std::uint32_t window, bool above) {
    if (!connection || window == 0)
        return;
    const std::uint32_t state = InternAtom(connection, "_NET_WM_STATE");
    const std::uint32_t aboveAtom = InternAtom(connection, "_NET_WM_STATE_ABOVE");
    if (state == XCB_ATOM_NONE || aboveAtom == XCB_ATOM_NONE)
        return;
    if (!IsMapped(connection, window)) {
        RewriteStateProperty(connection, window, state, aboveAtom, above);
        xcb_flush(connection);
        return;
    }
    const std::uint32_t root = RootOf(connection, window);
    if (root == 0)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = above ? 1 : 0; // add or remove
    event.data.data32[1] = aboveAtom;
    event.data.data32[3] = 1; // a normal application
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

} // namespace x11
