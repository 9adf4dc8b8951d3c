#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FakeTimerService.h"
#include "host/StandInHostLink.h"
#include "tests/host/FakeHostSessionOwner.h"
#include "ui/main/HostBridge.h"

namespace {

using ::testing::ElementsAre;

constexpr base::WindowHandle kOwn = 0x600001;
constexpr base::WindowHandle kHost = 0x500001;

// While the window waits for the service, the requests that change the view or the user are held
// (a text request still gets its answer), the others pass; afterwards the held ones come in order.
TEST(HostBridgeTest, RequestsThatChangeTheViewWaitForTheServiceCall) {
    base::FakeTimerService timers;
    host::testing::FakeHostSessionOwner owner(&timers);
    auto link = std::make_unique<host::StandInHostLink>();
    host::StandInHostLink& wire = *link;
    wire.AddWindow(kHost);
    HostBridge bridge;
    host::LaunchCommand launch;
    launch.hostWindow = kHost;
    bridge.Start(std::move(link), owner.Owners(), kOwn, launch, timers);
    bool busy = true;
    bridge.HoldWhile([&busy] { return busy; });

    EXPECT_EQ(wire.InjectCopyData(412, u"门窗", kHost), 1u);
    wire.InjectHostMessage(3044, 0, 0);     // select the favorites row
    wire.InjectHostMessage(3044, 3, kHost); // hide: not held
    EXPECT_EQ(wire.InjectCopyData(411, u"/我的收藏", kHost), 1u);
    EXPECT_THAT(owner.calls, ElementsAre("Hide"));

    busy = false;
    owner.calls.clear();
    bridge.ReplayHeld();
    EXPECT_THAT(owner.calls,
                ElementsAre("LeaveSearchTab(ClearReopenPathSettle)", "OpenGalleryFromHost(门窗)",
                            "ShowAndRaise", "LeaveSearchTab(Debounced)", "SelectFavoritesRow",
                            "LeaveSearchTab(Debounced)", "OpenFavoritesFromHost(/我的收藏)"));
    owner.calls.clear();
    bridge.ReplayHeld(); // nothing twice
    EXPECT_TRUE(owner.calls.empty());
}

} // namespace
