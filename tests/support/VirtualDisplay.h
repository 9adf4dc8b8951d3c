#pragma once

#include <string>
#include <sys/types.h>

namespace testsupport {

// A private X server for one test: Xvfb on a free display, without TCP, with a screen of the
// given size. The destructor stops it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1024, int height = 768);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or "" when the server did not start.
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace testsupport
