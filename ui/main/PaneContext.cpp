#include "ui/main/PaneContext.h"

#include <cstdlib>

#include "base/Clock.h"
#include "platform/Timers.h"

namespace ui {

MainServices MachineServices() {
    return {base::CurrentClock(), platform::Timers(),
            [](unsigned bound) { return static_cast<unsigned>(std::rand()) % bound; }};
}

} // namespace ui
