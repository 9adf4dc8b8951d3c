#pragma once

// One run of Velmora as the host starts it: the host simulator on a private X server, with a
// private home, starting Velmora on a gallery at a Rate (1 unless given) against the reference
// service. The including test defines VELMORA_BIN_DIR, the build's folder of programs.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "base/Scale.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopRun.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/VirtualDisplay.h"

namespace e2e {

// The value after "name=" in a line of the host simulator; the text value runs to the line's
// end. "" when the line has no such field.
inline std::string HostField(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos)
        return {};
    const size_t begin = at + name.size() + 2;
    const size_t end = name == "text" ? std::string::npos : line.find(' ', begin);
    return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The host simulator and Velmora write through one pipe, so Output() holds both. Places on the
// window are layout units from its top-left corner, which gestures scale by the Rate as the
// window does; the screen holds the window at Rate 1 and 2. The data folder may be filled
// between construction and Start().
class HostRun {
public:
    explicit HostRun(const std::string& serviceRoot, int rate = 1) : m_scale(float(rate)) {
        m_home.WriteSettings({{"Rate", std::to_string(rate)}, {"ServiceRoot", serviceRoot}});
    }

    // Starts the host simulator, which starts Velmora with the start category gallery and then
    // hostArguments, waits for the main window on the screen and the catalogue, and tells the
    // host the window. False when the display, the window or the catalogue is missing.
    bool Start(const std::string& gallery, const std::vector<std::string>& hostArguments = {}) {
        if (Display().empty())
            return false;
        std::vector<std::string> arguments{"--velmora", VelmoraProgram().string(), "--class",
                                           gallery};
        arguments.insert(arguments.end(), hostArguments.begin(), hostArguments.end());
        m_host = std::make_unique<ChildProcess>(Program("hostsim"), arguments,
                                                m_home.Environment("xcb", Display()));
        const std::string started = AwaitLineFrom(*m_host, "velmora started pid=", 0);
        const std::string ready = AwaitLineFrom(*m_host, "quorvantel: main window ready", 0);
        if (started.empty() || ready.empty() ||
            AwaitLineFrom(*m_host, "quorvantel: catalogue fetched", 0).empty())
            return false;
        m_pid = std::atoi(started.c_str() + started.find("pid=") + 4);
        m_window = static_cast<std::uint32_t>(
            std::strtoul(ready.c_str() + ready.find("handle ") + 7, nullptr, 10));
        const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
        while (!(m_place = WindowPlace(Display(), m_window)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        return m_place && m_host->WriteLine("attach " + std::to_string(m_window));
    }

    bool Click(platform::Point units) { return Gesture("click", units); }
    bool DoubleClick(platform::Point units) { return Gesture("dclick", units); }
    // Presses a key spec on the window that has the focus ("Escape", "shift+Tab").
    bool Key(const std::string& key) {
        Drain();
        return Input(Display(), {"key", key});
    }

    // Captures the window as name in the build folder until seen() holds; null on time-out.
    platform::Image Picture(const std::string& name,
                            const std::function<bool(const platform::Image&)>& seen,
                            std::chrono::milliseconds timeout = kScreenTimeout) {
        return AwaitPicture(Display(), m_window, BuildFolder() / name, seen, timeout);
    }

    // The host's end message; true when Velmora ended with status 0 within the time-out. The
    // host simulator is told to quit either way.
    bool End(std::chrono::milliseconds timeout = 10s) {
        const size_t from = m_host->Output().size();
        m_host->WriteLine("msg 3044 2 hwnd");
        const bool ended =
            !AwaitLineFrom(*m_host, "velmora exited status=0", from, timeout).empty();
        m_host->WriteLine("quit");
        m_host->WaitForExit(10s);
        return ended;
    }

    // The host simulator's process; only after a Start() that returned true.
    ChildProcess& Host() { return *m_host; }
    const std::string& Display() const { return m_display.Display(); }
    std::uint32_t Window() const { return m_window; }
    // Velmora's process id; 0 before Start().
    pid_t Pid() const { return m_pid; }
    std::string Output() const { return m_host ? m_host->Output() : "no host simulator"; }
    std::filesystem::path DataFolder() const { return m_home.DataFolder(); }
    // Pixels per layout unit, as the Rate makes the window draw.
    float Scale() const { return m_scale; }

private:
    // Input waits for its helper process while the host and Velmora keep writing: reading what
    // they wrote first keeps the pipe from filling up and stopping them.
    void Drain() {
        while (m_host->ReadAvailable()) {
        }
    }

    bool Gesture(const char* gesture, platform::Point units) {
        Drain();
        return Input(Display(),
                     {gesture, std::to_string(m_place->left + base::ScaledUnits(m_scale, units.x)),
                      std::to_string(m_place->top + base::ScaledUnits(m_scale, units.y))});
    }

    float m_scale;
    testsupport::VirtualDisplay m_display{kScreenWidth, kScreenHeight};
    VelmoraHome m_home;
    std::unique_ptr<ChildProcess> m_host;
    std::uint32_t m_window = 0;
    pid_t m_pid = 0;
    std::optional<platform::Rect> m_place;
};

} // namespace e2e
