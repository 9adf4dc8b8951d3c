#pragma once

#include "base/WindowHandle.h"

#include <cstdint>
#include <string>

namespace host {

// Receives what the host sends to the system's window; called on the GUI thread.
class HostLinkListener {
public:
    virtual ~HostLinkListener() = default;

    // A posted message (3044 and any other number the host posts to the window).
    virtual void OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) = 0;

    // A text request; text is read up to its first zero unit. The result goes back to the sender
    // as the reply.
    virtual std::uint32_t OnCopyData(std::uint32_t dataWord, std::u16string text,
                                     base::WindowHandle sender) = 0;
};

} // namespace host
