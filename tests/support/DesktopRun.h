#pragma once

// What the whole-program runs on a private X server share: the programs of the build, the
// reference web service as a process, where a window lies on the screen, pictures of it and of the
// skin's sprite cells, pointer and key input through XTEST, and waiting for a line of a process's
// output. The including test defines VELMORA_BIN_DIR, the build's folder of programs.

#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "tests/support/ChildProcess.h"

namespace e2e {

using namespace std::chrono_literals;
using testsupport::ChildProcess;

inline constexpr auto kLineTimeout = 20s;
inline constexpr auto kScreenTimeout = 20s;
// The private X server's screen: it holds the main window and its dialogs at Rate 1.
inline constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

inline std::filesystem::path Program(const char* name) {
    return std::filesystem::path(VELMORA_BIN_DIR) / name;
}

inline std::filesystem::path BuildFolder() {
    return std::filesystem::path(VELMORA_BIN_DIR).parent_path();
}

// The first line from offset `from` on that starts with `start`, waiting for it; "" on time-out.
inline std::string AwaitLineFrom(ChildProcess& process, const std::string& start, size_t from,
                                 std::chrono::milliseconds timeout = kLineTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::string& output = process.Output();
        for (size_t at = from, end; (end = output.find('\n', at)) != std::string::npos;
             at = end + 1)
            if (output.compare(at, start.size(), start) == 0)
                return output.substr(at, end - at);
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        process.ReadSome(100ms);
    }
}

// The reference web service as a process of its own, with the faults given on its command line,
// on a free port or a given one (so a test can stop it and start it again where it was).
class ServiceProcess {
public:
    explicit ServiceProcess(const std::vector<std::string>& extra = {}, int port = 0) {
        std::vector<std::string> arguments{"--port", std::to_string(port)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        m_process = std::make_unique<ChildProcess>(Program("velmora-service"), arguments);
        std::string line;
        if (m_process->WaitForLine("listening on http://127.0.0.1:", kLineTimeout, &line))
            m_port = std::atoi(line.c_str() + line.rfind(':') + 1);
    }
    ~ServiceProcess() { Stop(); }
    // SIGTERM lets the service remove its generated library; its port refuses connections after.
    void Stop() {
        if (m_process && m_process->IsRunning()) {
            kill(m_process->Pid(), SIGTERM);
            m_process->WaitForExit(10s);
        }
        m_process.reset();
    }
    // Puts the faults of the command line's --chaos in force again from their start (SIGUSR2),
    // or clears them (SIGUSR1); false when the service does not confirm within the time-out.
    bool Faults(bool on) {
        if (!m_process)
            return false;
        const size_t from = m_process->Output().size();
        kill(m_process->Pid(), on ? SIGUSR2 : SIGUSR1);
        return !AwaitLineFrom(*m_process, on ? "faults restored" : "faults cleared", from).empty();
    }
    int Port() const { return m_port; }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string Output() const { return m_process ? m_process->Output() : ""; }

private:
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};

// Where a mapped top-level window lies on the screen; nullopt while it is not mapped.
inline std::optional<platform::Rect> WindowPlace(const std::string& display, std::uint32_t window) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    std::optional<platform::Rect> place;
    if (!xcb_connection_has_error(connection)) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            place = platform::Rect{geometry->x, geometry->y, geometry->x + geometry->width,
                                   geometry->y + geometry->height};
        std::free(attributes);
        std::free(geometry);
    }
    xcb_disconnect(connection);
    return place;
}

// A mapped top-level window of the display and its place on the screen in pixels.
struct TopWindow {
    std::uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The mapped top-level windows of the display, read from the X server's window tree.
inline std::vector<TopWindow> MappedTopWindows(const std::string& display) {
    std::vector<TopWindow> windows;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return windows;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree) {
        xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
                connection, xcb_get_geometry(connection, children[i]), nullptr);
            if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                windows.push_back(
                    {children[i], geometry->x, geometry->y, geometry->width, geometry->height});
            std::free(attributes);
            std::free(geometry);
        }
        std::free(tree);
    }
    xcb_disconnect(connection);
    return windows;
}

// The first mapped top-level window of exactly this size in pixels, waiting for it; nullopt on
// time-out. Dialogs are found so: each is a top-level window of a size of its own.
inline std::optional<TopWindow>
AwaitWindowOfSize(const std::string& display, int width, int height,
                  std::chrono::milliseconds timeout = kScreenTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const TopWindow& window : MappedTopWindows(display))
            if (window.width == width && window.height == height)
                return window;
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

// Waits until no top-level window of this size is mapped; false on time-out.
inline bool AwaitNoWindowOfSize(const std::string& display, int width, int height,
                                std::chrono::milliseconds timeout = kScreenTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        bool shown = false;
        for (const TopWindow& window : MappedTopWindows(display))
            shown = shown || (window.width == width && window.height == height);
        if (!shown)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
}

// What the X server shows of a window, through xshot; null when the capture failed.
inline platform::Image Capture(const std::string& display, std::uint32_t window,
                               const std::filesystem::path& file) {
    ChildProcess capture(Program("xshot"), {file.string(), std::to_string(window)},
                         {{"DISPLAY", display}});
    platform::Image image;
    if (capture.WaitForExit(10s) == 0)
        image.Load(file);
    return image;
}

// Captures the window until seen() holds for the picture; null when it never held within the
// time-out.
inline platform::Image AwaitPicture(const std::string& display, std::uint32_t window,
                                    const std::filesystem::path& file,
                                    const std::function<bool(const platform::Image&)>& seen,
                                    std::chrono::milliseconds timeout = kScreenTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        platform::Image image = Capture(display, window, file);
        if (!image.IsNull() && seen(image))
            return image;
        std::this_thread::sleep_for(50ms);
    }
    return {};
}

inline bool Input(const std::string& display, const std::vector<std::string>& arguments) {
    ChildProcess input(Program("velmora-xinput"), arguments, {{"DISPLAY", display}});
    return input.WaitForExit(10s) == 0;
}

// The skin's sprite sheet at a scale ("_1" at Rate 1); null when it cannot be read.
inline platform::Image SpriteSheet(const std::string& suffix = "_1") {
    platform::Image sheet;
    sheet.Load(Program("QuorvantelSkin") / ("images" + suffix + ".png"));
    return sheet;
}

// The mean difference per channel between the size x size pixels of the window at place and a
// cell of the sprite sheet laid over ground, as the window draws a cell at its own size.
inline float SheetCellDifference(const platform::Image& window, const platform::Image& sheet,
                                 platform::Point cell, platform::Point place, int size,
                                 platform::Color ground) {
    float total = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const platform::Color s = sheet.Pixel(cell.x + x, cell.y + y);
            const float a = sheet.Alpha(cell.x + x, cell.y + y) / 255.0f;
            const platform::Color w = window.Pixel(place.x + x, place.y + y);
            total += std::abs(w.r - (s.r * a + ground.r * (1 - a))) +
                     std::abs(w.g - (s.g * a + ground.g * (1 - a))) +
                     std::abs(w.b - (s.b * a + ground.b * (1 - a)));
        }
    return total / static_cast<float>(size * size * 3);
}

} // namespace e2e
