#pragma once

#include <memory>

#include "platform/Geometry.h"

namespace platform {

// The process's window-system application; constructed once in main before any window. It
// creates the Qt application, maps the face "微软雅黑" ("Microsoft YaHei") to the installed
// Chinese fonts and names the organisation "Ostrevan" and the application after the executable.
class Application {
public:
    // argc must stay alive as long as the object (Qt keeps a reference to it).
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until Quit; returns Quit's code.
    int Run();
    // Ends every running event loop, modal runs included (a DoModal that did not end itself
    // returns -1).
    static void Quit(int code = 0);
    // Handles the events that are waiting, then returns (never blocks).
    static void ProcessEvents();

    // The primary screen's size in pixels; (0, 0) when there is no screen.
    static Size PrimaryScreenSize();
    // True when windows are X11 windows (the xcb platform), so their handles are X window ids.
    static bool HasX11();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Maps the face "微软雅黑" and "Microsoft YaHei" to the installed Chinese fonts. Safe to call
// more than once; the Application does it.
void InstallFontSubstitutions();

} // namespace platform
