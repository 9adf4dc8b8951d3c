#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "base/Clock.h"
#include "base/FakeTimerService.h"
#include "ui/main/MainIds.h"
#include "ui/main/ViewState.h"

namespace {

using ui::View;

// A performed category switch: when, and to which row.
struct Switch {
    std::uint64_t at;
    int row;
    friend bool operator==(const Switch&, const Switch&) = default;
};

void PrintTo(const Switch& s, std::ostream* out) {
    *out << "row " << s.row << " at " << s.at;
}

// A view state on fake time that records every switch it performs, with its time.
class ViewStateTest : public testing::Test {
protected:
    ViewStateTest() {
        m_state.SetSwitchHandler([this](int row) { m_switches.push_back({m_clock.NowMs(), row}); });
    }

    // Moves fake time to the absolute moment at, firing what falls due on the way.
    void RunUntil(std::uint64_t at) { m_timers.Advance(at - m_timers.NowMs()); }

    base::FakeClock m_clock;
    base::FakeTimerService m_timers{&m_clock};
    ui::ViewState m_state{m_clock, m_timers};
    std::vector<Switch> m_switches;
};

TEST_F(ViewStateTest, CategorySwitchWaitsForTheLastRowAskedFor) {
    struct Request {
        std::uint64_t at;
        int row;
    };
    // clang-format off
    struct Case {
        const char* name;
        std::vector<Request> requests;
        std::vector<Switch> switches;
    } cases[] = {
        {.name = "one row",            .requests = {{0, 2}},                 .switches = {{100, 2}}},
        {.name = "again while pending", .requests = {{0, 2}, {50, 3}},       .switches = {{400, 3}}},
        {.name = "same row twice",     .requests = {{0, 1}, {90, 1}},        .switches = {{440, 1}}},
        {.name = "after the switch",   .requests = {{0, 2}, {150, 3}},       .switches = {{100, 2}, {250, 3}}},
        {.name = "as the timer falls due", .requests = {{0, 2}, {100, 3}},   .switches = {{100, 2}, {200, 3}}},
        {.name = "keys held down",     .requests = {{0, 2}, {50, 3}, {300, 4}, {640, 5}},
                                       .switches = {{990, 5}}},
        {.name = "no row",             .requests = {{0, -1}},                .switches = {}},
        {.name = "no row while pending", .requests = {{0, 2}, {50, -1}},     .switches = {{100, 2}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base::FakeClock clock;
        base::FakeTimerService timers(&clock);
        ui::ViewState state(clock, timers);
        std::vector<Switch> seen;
        state.SetSwitchHandler([&](int row) { seen.push_back({clock.NowMs(), row}); });
        for (const Request& r : c.requests) {
            timers.Advance(r.at - timers.NowMs());
            state.RequestCategorySwitch(r.row);
        }
        timers.Advance(5000);
        EXPECT_EQ(seen, c.switches);
        EXPECT_FALSE(state.SwitchPending());
        EXPECT_FALSE(timers.IsRunning(&state, ui::ids::kTimerCategorySwitch));
    }
}

TEST_F(ViewStateTest, SwitchShowsTheViewOfItsRow) {
    // clang-format off
    struct Case {
        int row;
        View view;
    } cases[] = {
        {.row = 0, .view = View::RecentlyUsed},
        {.row = 1, .view = View::Favorites},
        {.row = 2, .view = View::Gallery},
        {.row = 9, .view = View::Gallery},
    };
    // clang-format on
    EXPECT_EQ(m_state.Shown(), View::RecentlyUsed);
    EXPECT_EQ(m_state.SelectedRow(), -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        m_state.RequestCategorySwitch(c.row);
        // Until the timer fires the old row stays shown.
        EXPECT_NE(m_state.SelectedRow(), c.row);
        EXPECT_EQ(m_state.PendingRow(), c.row);
        RunUntil(m_timers.NowMs() + ui::kCategorySwitchFirstMs);
        EXPECT_EQ(m_state.SelectedRow(), c.row);
        EXPECT_EQ(m_state.Shown(), c.view);
    }
}

TEST_F(ViewStateTest, SearchTabReturnsToTheSelectedRow) {
    m_state.RequestCategorySwitch(4);
    RunUntil(100);
    m_state.EnterSearchTab();
    EXPECT_TRUE(m_state.IsSearchTab());
    EXPECT_FALSE(m_state.SearchRanInTab());
    m_state.MarkSearchRan();
    EXPECT_TRUE(m_state.SearchRanInTab());

    m_state.LeaveSearchTab();
    EXPECT_EQ(m_state.Shown(), View::Gallery);
    EXPECT_EQ(m_state.SelectedRow(), 4);
    EXPECT_FALSE(m_state.SearchRanInTab());

    // A tab entered again has not searched yet.
    m_state.EnterSearchTab();
    EXPECT_FALSE(m_state.SearchRanInTab());
    // A category switch from the search tab shows its row.
    m_state.RequestCategorySwitch(1);
    RunUntil(300);
    EXPECT_EQ(m_state.Shown(), View::Favorites);
}

TEST_F(ViewStateTest, EnteringTheSearchTabDropsAWaitingCategorySwitch) {
    m_state.RequestCategorySwitch(2);
    RunUntil(100);
    m_state.RequestCategorySwitch(5); // waits 350 ms
    m_state.EnterSearchTab();
    EXPECT_FALSE(m_state.SwitchPending());
    RunUntil(1000);
    EXPECT_TRUE(m_state.IsSearchTab());
    m_state.LeaveSearchTab();
    EXPECT_EQ(m_state.SelectedRow(), 2);
}

TEST_F(ViewStateTest, LeavingOutsideTheSearchTabChangesNothing) {
    m_state.RequestCategorySwitch(1);
    RunUntil(100);
    m_state.LeaveSearchTab();
    EXPECT_EQ(m_state.Shown(), View::Favorites);
    EXPECT_EQ(m_switches, (std::vector<Switch>{{100, 1}}));
}

TEST(ViewState, StopsItsTimerWhenItGoes) {
    base::FakeClock clock;
    base::FakeTimerService timers(&clock);
    int switches = 0;
    auto state = std::make_unique<ui::ViewState>(clock, timers);
    const void* key = state.get();
    state->SetSwitchHandler([&](int) { ++switches; });
    state->RequestCategorySwitch(3);
    state.reset();
    ASSERT_FALSE(timers.IsRunning(key, ui::ids::kTimerCategorySwitch));
    timers.Advance(1000);
    EXPECT_EQ(switches, 0);
}

TEST(SearchDebounce, PassesOnceInEach450Ms) {
    struct Press {
        std::uint64_t at;
        bool passes;
        bool clearFirst = false;
    };
    // clang-format off
    struct Case {
        const char* name;
        std::vector<Press> presses;
    } cases[] = {
        {.name = "within 450 ms",  .presses = {{.at = 1000, .passes = true}, {.at = 1300, .passes = false}}},
        {.name = "exactly 450 ms", .presses = {{.at = 1000, .passes = true}, {.at = 1450, .passes = false}}},
        {.name = "451 ms",         .presses = {{.at = 1000, .passes = true}, {.at = 1451, .passes = true}}},
        {.name = "refusal keeps the time",
         .presses = {{.at = 1000, .passes = true}, {.at = 1400, .passes = false}, {.at = 1451, .passes = true}}},
        {.name = "first press at time 0",
         .presses = {{.at = 0, .passes = true}, {.at = 200, .passes = false}, {.at = 451, .passes = true}}},
        {.name = "cleared",
         .presses = {{.at = 1000, .passes = true}, {.at = 1100, .passes = true, .clearFirst = true},
                     {.at = 1200, .passes = false}}},
        {.name = "clock set back", .presses = {{.at = 5000, .passes = true}, {.at = 1000, .passes = true}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base::FakeClock clock;
        ui::SearchDebounce debounce(clock);
        for (const Press& p : c.presses) {
            clock.Set(p.at);
            if (p.clearFirst)
                debounce.Clear();
            EXPECT_EQ(debounce.Pass(), p.passes) << "at " << p.at;
        }
    }
}

// Enter in the search box hands over to the search command, which is guarded too.
class SearchBox {
public:
    explicit SearchBox(ui::SearchDebounce& debounce) : m_debounce(debounce) {}
    void PressEnter() {
        if (m_debounce.PassForHandOver())
            SearchCommand();
    }
    void SearchCommand() {
        if (m_debounce.Pass())
            ++searches;
    }
    int searches = 0;

private:
    ui::SearchDebounce& m_debounce;
};

TEST(SearchDebounce, EnterTwiceWithin450MsStartsOneSearch) {
    // clang-format off
    struct Case {
        std::vector<std::uint64_t> enters;
        int searches;
    } cases[] = {
        {.enters = {1000},             .searches = 1},
        {.enters = {1000, 1200},       .searches = 1},
        {.enters = {1000, 1450},       .searches = 1},
        {.enters = {1000, 1451},       .searches = 2},
        {.enters = {1000, 1300, 1449}, .searches = 1},
        {.enters = {1000, 1300, 1500}, .searches = 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        base::FakeClock clock;
        ui::SearchDebounce debounce(clock);
        SearchBox box(debounce);
        for (std::uint64_t at : c.enters) {
            clock.Set(at);
            box.PressEnter();
        }
        EXPECT_EQ(box.searches, c.searches) << "enters " << testing::PrintToString(c.enters);
    }
}

TEST(SearchDebounce, CommandRightAfterASearchIsRefused) {
    // The search button pressed just after Enter started a search: the command's own guard now
    // holds the time of that search.
    base::FakeClock clock;
    ui::SearchDebounce debounce(clock);
    SearchBox box(debounce);
    clock.Set(1000);
    box.PressEnter();
    clock.Set(1100);
    box.SearchCommand();
    EXPECT_EQ(box.searches, 1);
}

} // namespace
