#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace base {
class Clock;
class Settings;
class TimerService;
} // namespace base
namespace platform {
class Window;
class WorkerJobs;
} // namespace platform
class ServiceWait;

namespace ui {

// A number below bound, drawn anew at each call (bound > 0).
using RandomSource = std::function<unsigned(unsigned bound)>;

// Time and chance as the main window sees them: the machine's by default, fake ones in tests, so
// that a test shows a timer's effect or a debounce without waiting real time.
struct MainServices {
    const base::Clock& clock;
    base::TimerService& timers;
    RandomSource random;
};
// The steady clock, the process-wide timers and the C library's random numbers.
MainServices MachineServices();

// What the main window hands each pane when it creates it. The window outlives its panes, and
// every reference here lives as long as the window.
struct PaneContext {
    platform::Window& window; // parent of the pane's controls, target of its posted messages
    std::filesystem::path dataFolder;
    base::Settings& settings;
    std::u16string serviceRoot;
    platform::WorkerJobs& workers;
    const base::Clock& clock;
    base::TimerService& timers; // the panes' timers are keyed by the pane
    RandomSource random;
    ServiceWait& serviceWait; // calls to the service, one at a time, while the window waits
};

} // namespace ui
