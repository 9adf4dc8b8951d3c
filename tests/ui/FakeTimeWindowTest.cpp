#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/FakeTimerService.h"
#include "base/TextConvert.h"
#include "net/UrlEscape.h"
#include "platform/EditBox.h"
#include "platform/Messages.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tests/ui/ServiceWindowTest.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"

namespace {

using Step = ScriptedMainWindow::Step;

// A gallery of the reference service's sample library, and texts its search finds.
constexpr char16_t kGallery[] = u"景观小品";
constexpr int kGalleryRow = 2;
constexpr char16_t kTexts[][3] = {u"沙发", u"椅", u"桌"};
// Downloads and searches may wait for a busy machine; the window's own time is fake.
constexpr unsigned kLimitMs = 60000;

void Command(ScriptedMainWindow& w, unsigned id, unsigned code = 0) {
    platform::SendMessage(w.Handle(), platform::kMsgCommand, platform::MakeCommandParam(id, code),
                          0);
}

// The main window on a fake clock and fake timers: the script runs on real time and moves the
// window's time by hand, so a test sees a timer's effect to the millisecond without waiting.
class FakeTimeWindowTest : public ServiceWindowTest {
protected:
    ui::MainServices Services() {
        return {m_clock, m_timers, [](unsigned) { return 0u; }};
    }
    // A step condition that moves the window's time on by 50 ms at each look, so timers such as
    // the category switch and the catalogue's reading fall due while it waits.
    std::function<bool(ScriptedMainWindow&)> Meanwhile(std::function<bool(ScriptedMainWindow&)> f) {
        return [this, f](ScriptedMainWindow& w) {
            m_timers.Advance(50);
            return f(w);
        };
    }

    base::FakeClock m_clock;
    base::FakeTimerService m_timers{&m_clock};
};

TEST_F(FakeTimeWindowTest, TheJobsResultLeavesTheStatusLineAfterExactlyThreeSeconds) {
    WriteText(Data() / "Show.xml", "<root><item>" + base::Utf16ToUtf8(kGallery) + "</item></root>");
    int resultBefore = -1;
    int resultAfter = -1;
    bool inProgressAfter = true;
    std::vector<Step> steps{
        {"catalogue and view ready",
         Meanwhile([](ScriptedMainWindow& w) { return w.IsLoaded() && w.HasCatalogue(); }),
         [](ScriptedMainWindow& w) {
             w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, kGalleryRow);
         }},
        {"gallery row shown", Meanwhile([](ScriptedMainWindow& w) {
             return w.View().SelectedRow() == kGalleryRow && !w.View().SwitchPending();
         }),
         [](ScriptedMainWindow& w) { Command(w, ui::ids::kDownloadGallery); }},
        {"finished",
         [](ScriptedMainWindow& w) { return w.Package().JobResult() == PackagePane::kFinished; },
         [&](ScriptedMainWindow& w) {
             m_timers.Advance(2999);
             resultBefore = w.Package().JobResult();
             m_timers.Advance(1);
             resultAfter = w.Package().JobResult();
             inProgressAfter = w.Package().InProgress();
         }}};
    ScriptedMainWindow window(steps, kLimitMs, Services());
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(resultBefore, PackagePane::kFinished);
    EXPECT_EQ(resultAfter, PackagePane::kNone);
    EXPECT_FALSE(inProgressAfter);
}

// Showing the recently used row redraws the window's right edge a second later (timer 1007).
TEST_F(FakeTimeWindowTest, TheRecentlyUsedViewRedrawsTheRightEdgeASecondLater) {
    WriteText(Data() / "Show.xml", "<root></root>");
    bool runningBefore = false;
    bool runningAfter = true;
    std::vector<Step> steps{
        {"view ready", Meanwhile([](ScriptedMainWindow& w) { return w.IsLoaded(); }), nullptr},
        // A millisecond at a time, so the switch happens at the moment it is seen.
        {"recently used row shown",
         [&](ScriptedMainWindow& w) {
             m_timers.Advance(1);
             return w.View().SelectedRow() == 0;
         },
         [&](ScriptedMainWindow& w) {
             m_timers.Advance(999);
             runningBefore = m_timers.IsRunning(&w, ui::ids::kTimerRightEdge);
             m_timers.Advance(1);
             runningAfter = m_timers.IsRunning(&w, ui::ids::kTimerRightEdge);
         }}};
    ScriptedMainWindow window(steps, kLimitMs, Services());
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_TRUE(runningBefore);
    EXPECT_FALSE(runningAfter);
}

// Enter in the search box at 0, 449 and 451 ms: the second press is within 450 ms of the first
// and is refused; the third passes. Only the first and third texts reach the service.
TEST_F(FakeTimeWindowTest, EnterWithin450MsOfTheLastSearchIsRefused) {
    WriteText(Data() / "Show.xml", "<root></root>");
    std::chrono::steady_clock::time_point seen;
    std::vector<Step> steps{
        {"catalogue ready",
         Meanwhile([](ScriptedMainWindow& w) { return w.IsLoaded() && w.HasCatalogue(); }),
         [](ScriptedMainWindow& w) {
             w.Post(platform::kMsgLButtonDown, 0, platform::PackPoint({50, 50}));
         }},
        {"in the tab", [](ScriptedMainWindow& w) { return w.View().IsSearchTab(); },
         [&](ScriptedMainWindow& w) {
             auto& box = dynamic_cast<platform::EditBox&>(*w.ChildById(ui::ids::kSearchBox));
             const unsigned pauses[] = {0, 449, 2};
             for (int i = 0; i < 3; ++i) {
                 m_timers.Advance(pauses[i]);
                 box.SetText(kTexts[i]);
                 Command(w, ui::ids::kSearchBox, platform::EditBox::kNotifyEnter);
             }
         }},
        {"two searches reached the service",
         [&](ScriptedMainWindow&) { return SearchQueries().size() >= 2; },
         [&](ScriptedMainWindow&) { seen = std::chrono::steady_clock::now(); }},
        // Long enough for a search that should not have run to reach the service as well.
        {"settled",
         [&](ScriptedMainWindow&) {
             return std::chrono::steady_clock::now() - seen >= std::chrono::seconds(1);
         },
         nullptr}};
    ScriptedMainWindow window(steps, kLimitMs, Services());
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    // The two searches run on workers of their own: either may reach the service first.
    std::vector<std::string> texts;
    for (const std::string& query : SearchQueries())
        texts.push_back(query.substr(0, query.find('&')));
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> expected{"search_content=" + net::PercentEncode(kTexts[0]),
                                      "search_content=" + net::PercentEncode(kTexts[2])};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
}

} // namespace
