#pragma once

#include <cstdint>
#include <string_view>

#include <xcb/xcb.h>

// The X11 requests both ends of the host protocol make: the system's link and the host simulator.
namespace x11 {

// True when the checked request succeeded; an error is consumed here, so it never reaches a
// toolkit's own error reporting.
bool Succeeded(xcb_connection_t* connection, xcb_void_cookie_t cookie);

// The atom of name, created when missing; XCB_ATOM_NONE when the server does not answer.
std::uint32_t InternAtom(xcb_connection_t* connection, std::string_view name);

// Sends a client message of type with data to target (event mask 0, so only the connection that
// created target receives it) and flushes. False for target 0 or a window that is gone.
bool SendClientMessage(xcb_connection_t* connection, std::uint32_t target, std::uint32_t type,
                       const std::uint32_t (&data)[5]);

// Writes text as the window's _NET_WM_NAME and WM_NAME, both of type UTF8_STRING, and flushes.
bool SetWindowTextProperties(xcb_connection_t* connection, std::uint32_t window,
                             std::string_view utf8);

} // namespace x11
