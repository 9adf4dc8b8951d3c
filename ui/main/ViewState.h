#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace base {
class Clock;
class TimerService;
} // namespace base

namespace ui {

// What the main window shows; the values are the ones its messages and settings carry.
enum class View { Gallery = 0, RecentlyUsed = 1, Favorites = 2, Search = 3 };

// Rows of the category list before the galleries.
inline constexpr int kRowRecentlyUsed = 0;
inline constexpr int kRowFavorites = 1;
// The first gallery row.
inline constexpr int kFirstGalleryRow = 2;

// The delays of the category switch (timer 2000): the first selection switches soon, a
// selection while a switch is pending waits longer so that scrolling through the list with the
// keys does not rebuild the view for every row it passes.
inline constexpr unsigned kCategorySwitchFirstMs = 100;
inline constexpr unsigned kCategorySwitchAgainMs = 350;
// Two search actions closer together than this run only once.
inline constexpr std::uint64_t kSearchDebounceMs = 450;

// The view the category switch shows for row: recently used, favorites, else a gallery.
View ViewForRow(int row);

// The guard against repeated search actions (Enter held or pressed twice, a double click on the
// search button): an action passes when none passed before or the last one that passed is more
// than 450 ms ago.
class SearchDebounce {
public:
    explicit SearchDebounce(const base::Clock& clock) : m_clock(clock) {}

    // True when the action may run; it then counts as the last one. A refused action leaves the
    // stored time alone, so a burst of presses passes once at its start only.
    bool Pass();
    // For an action that hands over to the search command, which has its own guard: true when
    // the action may run, and the stored time is then forgotten so that the command passes (and
    // stores the time itself). A refused action changes nothing.
    bool PassForHandOver();
    // Forgets the last action, so the next one passes: callers that hand over to the search
    // command clear it first so that the command's own guard lets it through.
    void Clear() { m_last.reset(); }

private:
    const base::Clock& m_clock;
    std::optional<std::uint64_t> m_last;
};

// What the main window shows and which category row it shows, with the debounced category switch
// and the search guard. Timers run under this object's key on the service given; the object
// stops them when it goes, so no callback outlives it.
class ViewState {
public:
    // Called when a pending switch is performed, after the state shows the new row.
    using SwitchHandler = std::function<void(int row)>;

    ViewState(const base::Clock& clock, base::TimerService& timers);
    ~ViewState();
    ViewState(const ViewState&) = delete;
    ViewState& operator=(const ViewState&) = delete;

    void SetSwitchHandler(SwitchHandler handler) { m_onSwitch = std::move(handler); }

    View Shown() const { return m_view; }
    bool IsSearchTab() const { return m_view == View::Search; }
    // The row whose content is shown, -1 before the first switch.
    int SelectedRow() const { return m_selectedRow; }
    // The row waiting for timer 2000, -1 when none was ever requested.
    int PendingRow() const { return m_pendingRow; }
    bool SwitchPending() const { return m_switchPending; }

    // Asks for row r: it becomes the pending row and timer 2000 is (re)started, 350 ms when a
    // switch is already pending, else 100 ms. A negative row means none: nothing happens, false.
    bool RequestCategorySwitch(int row);
    // Performs the pending switch at once, as timer 2000 does; false when none is pending.
    bool PerformPendingSwitch();

    // The search tab: entering it keeps the selected row, which leaving it shows again, and drops
    // a category switch still waiting. Entering starts a tab in which no search has run yet.
    void EnterSearchTab();
    // Leaves the search tab for the view of the selected row; nothing outside the search tab.
    void LeaveSearchTab();
    // A search ran in the current search tab (the empty tab then says "nothing found").
    void MarkSearchRan() { m_searchRan = true; }
    bool SearchRanInTab() const { return m_searchRan; }

    SearchDebounce& Debounce() { return m_debounce; }

private:
    base::TimerService& m_timers;
    SearchDebounce m_debounce;
    SwitchHandler m_onSwitch;
    View m_view = View::RecentlyUsed;
    int m_selectedRow = -1;
    int m_pendingRow = -1;
    bool m_switchPending = false;
    bool m_searchRan = false;
};

} // namespace ui
