#include "ui/main/ViewState.h"

#include "ui/main/MainIds.h"

#include "base/Clock.h"
#include "base/TimerService.h"

namespace ui {

View ViewForRow(int row) {
    if (row == kRowFavorites)
        return View::Favorites;
    if (row > kRowFavorites)
        return View::Gallery;
    // Row 0, and no row at all: the window starts on the recently used view.
    return View::RecentlyUsed;
}

bool SearchDebounce::Pass() {
    const std::uint64_t now = m_clock.NowMs();
    // A clock that ran backwards (it never should) counts as a long pause, not as a refusal
    // that would hold the search back until the clock catches up.
    if (m_last && now >= *m_last && now - *m_last <= kSearchDebounceMs)
        return false;
    m_last = now;
    return true;
}

bool SearchDebounce::PassForHandOver() {
    if (!Pass())
        return false;
    Clear();
    return true;
}

ViewState::ViewState(const base::Clock& clock, base::TimerService& timers)
    : m_timers(timers), m_debounce(clock) {}

ViewState::~ViewState() {
    m_timers.StopAll(this);
}

bool ViewState::RequestCategorySwitch(int row) {
    if (row < 0)
        return false;
    m_pendingRow = row;
    const unsigned delay = m_switchPending ? kCategorySwitchAgainMs : kCategorySwitchFirstMs;
    m_switchPending = true;
    // Starting the timer again replaces the running one, so only the last row asked for is shown.
    m_timers.Start(this, ids::kTimerCategorySwitch, delay, [this] { PerformPendingSwitch(); });
    return true;
}

bool ViewState::PerformPendingSwitch() {
    // The timer is one-shot: it stops itself whether or not there is a switch to perform.
    m_timers.Stop(this, ids::kTimerCategorySwitch);
    if (!m_switchPending)
        return false;
    m_switchPending = false;
    m_selectedRow = m_pendingRow;
    m_view = ViewForRow(m_selectedRow);
    if (m_onSwitch)
        m_onSwitch(m_selectedRow);
    return true;
}

void ViewState::EnterSearchTab() {
    // A category switch still waiting would close the tab the user just opened: it is dropped,
    // and leaving the tab shows the row that was shown before.
    m_timers.Stop(this, ids::kTimerCategorySwitch);
    m_switchPending = false;
    m_view = View::Search;
    m_searchRan = false;
}

void ViewState::LeaveSearchTab() {
    if (m_view != View::Search)
        return;
    m_view = ViewForRow(m_selectedRow);
    m_searchRan = false;
}

} // namespace ui
