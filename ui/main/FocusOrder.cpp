#include "ui/main/FocusOrder.h"

#include <algorithm>
#include <vector>

#include "platform/Window.h"

namespace ui {

void MoveFocusAmong(std::initializer_list<platform::Window*> candidates, bool forward) {
    std::vector<platform::Window*> stops;
    for (platform::Window* stop : candidates)
        if (stop != nullptr && stop->IsVisible())
            stops.push_back(stop);
    if (stops.empty())
        return;
    const auto focused =
        std::find_if(stops.begin(), stops.end(), [](platform::Window* w) { return w->HasFocus(); });
    const size_t count = stops.size();
    size_t next = forward ? 0 : count - 1;
    if (focused != stops.end()) {
        const auto at = static_cast<size_t>(focused - stops.begin());
        next = forward ? (at + 1) % count : (at + count - 1) % count;
    }
    stops[next]->SetFocus();
}

void FocusListUnderPointer(std::initializer_list<platform::Window*> lists, platform::Point screen) {
    for (platform::Window* list : lists) {
        if (!list->IsVisible() || !list->ClientRect().Contains(list->ScreenToClient(screen)))
            continue;
        if (!list->HasFocus())
            list->SetFocus();
        return;
    }
}

} // namespace ui
