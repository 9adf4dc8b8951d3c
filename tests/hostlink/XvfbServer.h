#pragma once

#include <string>
#include <sys/types.h>

namespace hostlink::testing {

// A private X server for one test process: Xvfb on a free display, without TCP. The destructor
// stops it.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or "" when the server did not start.
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace hostlink::testing
