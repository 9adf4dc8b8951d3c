#pragma once

#include "base/WindowHandle.h"
#include "host/HostLinkListener.h"

#include <cstdint>
#include <string>

namespace host {

// The window-message channel between the system and the host program.
class HostLink {
public:
    virtual ~HostLink() = default;

    // Posts a message to another process's window without waiting for it. False when the target
    // is 0 or no longer exists.
    virtual bool Post(base::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
                      std::uint32_t lparam) = 0;

    // Sets the text of the target window. False when the target is 0 or no longer exists.
    virtual bool SetWindowText(base::WindowHandle target, const std::u16string& text) = 0;

    // True when the target names a live window; false for 0.
    virtual bool IsWindow(base::WindowHandle target) = 0;

    // Delivers what arrives for the window own to the listener (nullptr stops delivery). The
    // listener must outlive the link or be replaced first.
    virtual void Listen(base::WindowHandle own, HostLinkListener* listener) = 0;
};

} // namespace host
