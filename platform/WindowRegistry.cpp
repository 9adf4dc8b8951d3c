#include "platform/WindowRegistry.h"

#include <mutex>
#include <unordered_map>

namespace platform::detail {

namespace {

std::mutex g_mutex;
std::unordered_map<WindowHandle, Window*> g_windows;
// Numbers of windows without an X window id start above every X id (X ids keep their top three
// bits clear), so the two kinds never meet.
WindowHandle g_next = 0x80000001u;

} // namespace

WindowHandle RegisterWindow(Window* window, WindowHandle preferred) {
    std::lock_guard lock(g_mutex);
    WindowHandle handle = preferred;
    if (handle == 0) {
        do {
            handle = g_next++;
            if (g_next == 0)
                g_next = 0x80000001u;
        } while (g_windows.count(handle) > 0);
    }
    g_windows[handle] = window;
    return handle;
}

void UnregisterWindow(WindowHandle handle) {
    std::lock_guard lock(g_mutex);
    g_windows.erase(handle);
}

Window* LookupWindow(WindowHandle handle) {
    if (handle == 0)
        return nullptr;
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(handle);
    return it == g_windows.end() ? nullptr : it->second;
}

} // namespace platform::detail
