#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/FakeTimerService.h"
#include "tests/support/PumpUntil.h"
#include "tests/ui/favorites/FavoritesDlgTestSupport.h"
#include "ui/controls/CProgressCtrlOwner.h"
#include "ui/favorites/CShareDWGblockDlg.h"

using controlstest::At;
using controlstest::CountPixels;
using controlstest::Near;
using controlstest::Render;
using favoritestest::Click;
using platform::Rgb;
using State = CShareDWGblockDlg::State;
using Dialog = favoritestest::Scripted<CShareDWGblockDlg>;

namespace {

constexpr const char* kSharePath = "/gallery/sharef";

// The share dialog on fake time: its timers run only when the test advances them.
class ShareDWGblockDlgTest : public favoritestest::FavoritesDlgTest {
protected:
    std::unique_ptr<Dialog> MakeDialog(std::vector<std::u16string> kinds = {u"家具", u"门窗"}) {
        auto dialog = std::make_unique<Dialog>(Access(), std::move(kinds));
        dialog->UseTimers(m_timers);
        return dialog;
    }
    static CProgressCtrlOwner& Bar(Dialog& d) {
        return dynamic_cast<CProgressCtrlOwner&>(*d.ChildById(CShareDWGblockDlg::kProgressBar));
    }
    static std::u16string Text(Dialog& d, unsigned id) { return d.ChildById(id)->WindowText(); }
    static bool Shown(Dialog& d, unsigned id) { return d.ChildById(id)->IsVisible(); }
    // Until the service's answer has reached the dialog (the finishing timer runs, or it failed).
    void AwaitAnswer(Dialog& d) {
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return m_timers.IsRunning(&d, CShareDWGblockDlg::kFinishTimer) ||
                   d.ShareState() == State::Failed;
        }));
    }

    base::FakeTimerService m_timers;
};

// A success shows "分享成功" two seconds after the service's answer, not one millisecond sooner;
// the bar is then full and "取消" reads "关闭".
TEST_F(ShareDWGblockDlgTest, ASuccessShowsAfterTwoSecondsOfWaiting) {
    auto dialog = MakeDialog();
    State justBefore = State::Offered;
    dialog->script = [&](Dialog& d) {
        Click(d, CShareDWGblockDlg::kShareButton);
        EXPECT_EQ(d.ShareState(), State::Sharing);
        EXPECT_FALSE(Shown(d, CShareDWGblockDlg::kShareButton));
        EXPECT_TRUE(Shown(d, CShareDWGblockDlg::kProgressBar));
        AwaitAnswer(d);
        m_timers.Advance(1999);
        EXPECT_TRUE(m_timers.IsRunning(&d, CShareDWGblockDlg::kFinishTimer));
        justBefore = d.ShareState();
        m_timers.Advance(1);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return d.ShareState() == State::Shared; }));
        EXPECT_EQ(Bar(d).GetPos(), 100);
        EXPECT_EQ(Text(d, CShareDWGblockDlg::kCancelButton), u"关闭");
        EXPECT_FALSE(Shown(d, CShareDWGblockDlg::kShareButton));
        EXPECT_FALSE(m_timers.IsRunning(&d, CShareDWGblockDlg::kAnimationTimer));
        Click(d, CShareDWGblockDlg::kCancelButton);
    };
    EXPECT_EQ(dialog->DoModal(nullptr), 2);
    EXPECT_EQ(justBefore, State::Sharing);
    EXPECT_EQ(RequestsTo(kSharePath), 1);
}

// A failure shows "重新分享" and holds the bar; sharing again carries the animation on from the
// tick it stood at, and can then succeed.
TEST_F(ShareDWGblockDlgTest, ShareAgainCarriesOnFromTheCurrentTick) {
    m_service.AddFault(favoritestest::Fault(kSharePath, service::FaultKind::Status500));
    auto dialog = MakeDialog();
    dialog->script = [&](Dialog& d) {
        Click(d, CShareDWGblockDlg::kShareButton);
        m_timers.Advance(2500); // five ticks: the bar at 4
        AwaitAnswer(d);
        ASSERT_EQ(d.ShareState(), State::Failed);
        EXPECT_TRUE(Shown(d, CShareDWGblockDlg::kShareButton));
        EXPECT_EQ(Text(d, CShareDWGblockDlg::kShareButton), u"重新分享");
        EXPECT_EQ(Text(d, CShareDWGblockDlg::kCancelButton), u"关闭");
        EXPECT_EQ(d.TickCount(), 5);
        EXPECT_EQ(Bar(d).GetPos(), 4);
        m_timers.Advance(5000);
        EXPECT_EQ(d.TickCount(), 5) << "the bar holds after a failure";

        m_service.ClearFaults();
        Click(d, CShareDWGblockDlg::kShareButton);
        EXPECT_EQ(d.ShareState(), State::Sharing);
        m_timers.Advance(500);
        EXPECT_EQ(Bar(d).GetPos(), 5) << "not back to 0";
        EXPECT_EQ(d.TickCount(), 6);
        AwaitAnswer(d);
        m_timers.Advance(2000);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return d.ShareState() == State::Shared; }));
        Click(d, CShareDWGblockDlg::kCloseBox);
    };
    EXPECT_EQ(dialog->DoModal(nullptr), 2);
    EXPECT_EQ(RequestsTo(kSharePath), 1 + 3) << "three transports tried, then one request";
}

// The animation creeps up to 20 and waits there.
TEST_F(ShareDWGblockDlgTest, TheAnimationStopsAt20) {
    auto dialog = MakeDialog();
    dialog->script = [&](Dialog& d) {
        Click(d, CShareDWGblockDlg::kShareButton);
        m_timers.Advance(30 * 500);
        EXPECT_EQ(d.TickCount(), 20);
        EXPECT_EQ(Bar(d).GetPos(), 20);
        Click(d, CShareDWGblockDlg::kCancelButton);
    };
    EXPECT_EQ(dialog->DoModal(nullptr), 2);
}

// Progress reports are shown clamped to 20..90, and one closer than 100 ms to the last shown one
// is left out.
TEST_F(ShareDWGblockDlgTest, ProgressReportsAreClampedAndThinnedOut) {
    base::FakeClock clock;
    base::SetClockForTests(&clock);
    auto dialog = MakeDialog();
    std::vector<int> shown;
    dialog->script = [&](Dialog& d) {
        Click(d, CShareDWGblockDlg::kShareButton);
        struct Report {
            std::uint64_t afterMs;
            int percent;
        };
        for (const Report& report : {Report{0, 50}, {99, 60}, {1, 5}, {100, 95}}) {
            clock.Advance(report.afterMs);
            d.WindowProc(CShareDWGblockDlg::kMsgShareProgress, CShareDWGblockDlg::kShareProgress,
                         report.percent);
            shown.push_back(Bar(d).GetPos());
        }
        Click(d, CShareDWGblockDlg::kCancelButton);
    };
    dialog->DoModal(nullptr);
    base::SetClockForTests(nullptr);
    EXPECT_EQ(shown, (std::vector<int>{50, 50, 20, 90}));
}

// The kind list offers the kinds given, the first chosen; a press in the kind box opens it, a
// pick becomes the chosen kind, and the box's border follows the pointer. Once sharing started
// the box is gone.
TEST_F(ShareDWGblockDlgTest, TheKindList) {
    auto dialog = MakeDialog({u"家具", u"门窗", u"其他"});
    std::u16string first, picked;
    int count = 0;
    bool opened = false, openedWhileSharing = true;
    platform::Image hovered, left;
    dialog->script = [&](Dialog& d) {
        auto& list = dynamic_cast<ShareSelComboBox&>(*d.ChildById(CShareDWGblockDlg::kKindList));
        first = d.ChosenKind();
        count = list.GetCount();
        d.WindowProc(platform::kMsgLButtonDown, 0, At(120, 226));
        opened = list.IsDroppedDown();
        list.PickItem(2);
        testsupport::PumpUntil([&] { return d.ChosenKind() != first; });
        picked = d.ChosenKind();
        d.WindowProc(platform::kMsgMouseMove, 0, At(100, 220));
        hovered = Render(d);
        d.WindowProc(platform::kMsgMouseMove, 0, At(100, 100));
        left = Render(d);
        Click(d, CShareDWGblockDlg::kShareButton);
        d.WindowProc(platform::kMsgLButtonDown, 0, At(120, 226));
        openedWhileSharing = list.IsDroppedDown();
        Click(d, CShareDWGblockDlg::kCancelButton);
    };
    dialog->DoModal(nullptr);
    EXPECT_EQ(first, u"家具");
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(opened);
    EXPECT_EQ(picked, u"其他");
    EXPECT_FALSE(openedWhileSharing);
    const platform::Rect leftEdge{77, 218, 78, 234};
    const auto blue = [](platform::Color c) { return Near(c, Rgb(41, 117, 230), 8); };
    const auto grey = [](platform::Color c) { return Near(c, Rgb(153, 153, 153), 8); };
    EXPECT_EQ(CountPixels(hovered, leftEdge, blue), 16);
    EXPECT_EQ(CountPixels(left, leftEdge, grey), 16);

    for (const auto& [kinds, chosen] :
         {std::pair{std::vector<std::u16string>{u"其他"}, std::u16string(u"其他")},
          std::pair{std::vector<std::u16string>{}, std::u16string()}}) {
        auto single = MakeDialog(kinds);
        single->script = [](Dialog& d) { Click(d, CShareDWGblockDlg::kCloseBox); };
        single->DoModal(nullptr);
        EXPECT_EQ(single->ChosenKind(), chosen);
    }
}

// Enter and Escape do nothing; the close box and "取消" end the dialog with 2.
TEST_F(ShareDWGblockDlgTest, KeysDoNothing) {
    auto dialog = MakeDialog();
    bool open = false;
    dialog->script = [&](Dialog& d) {
        d.WindowProc(platform::kMsgKeyDown, platform::kKeyReturn, 0);
        d.WindowProc(platform::kMsgKeyDown, platform::kKeyEscape, 0);
        d.ChildById(CShareDWGblockDlg::kShareButton)
            ->WindowProc(platform::kMsgKeyDown, platform::kKeyReturn, 0);
        open = d.IsVisible() && d.ShareState() == State::Offered;
        Click(d, CShareDWGblockDlg::kCancelButton);
    };
    EXPECT_EQ(dialog->DoModal(nullptr), 2);
    EXPECT_TRUE(open);
    EXPECT_EQ(RequestsTo(kSharePath), 0);
}

// Closing the dialog while the share runs is allowed; the answer that comes later finds no
// window and changes nothing.
TEST_F(ShareDWGblockDlgTest, AResultAfterTheDialogClosedIsDropped) {
    m_service.AddFault(favoritestest::Fault(kSharePath, service::FaultKind::Delay, 300));
    State atClose = State::Offered;
    {
        auto dialog = MakeDialog();
        dialog->script = [&](Dialog& d) {
            Click(d, CShareDWGblockDlg::kShareButton);
            Click(d, CShareDWGblockDlg::kCloseBox);
        };
        EXPECT_EQ(dialog->DoModal(nullptr), 2);
        atClose = dialog->ShareState();
        // The dialog's end waits for its worker, whose message then finds no window.
    }
    EXPECT_EQ(atClose, State::Sharing);
    EXPECT_EQ(RequestsTo(kSharePath), 1);
    auto next = MakeDialog();
    next->script = [](Dialog& d) { Click(d, CShareDWGblockDlg::kCloseBox); };
    EXPECT_EQ(next->DoModal(nullptr), 2);
    EXPECT_EQ(next->ShareState(), State::Offered);
}

} // namespace
