#include "host/SignInWait.h"
#include "host/HostProtocol.h"
#include "host/HostSession.h"
#include "host/StandInHostLink.h"
#include "tests/host/FakeHostSessionOwner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr base::WindowHandle kOwn = 0x3a00005;
constexpr base::WindowHandle kHost = 1442;

// The stand-in link that also notes the fake time of every code it posts to the host.
class TimedLink : public StandInHostLink {
public:
    explicit TimedLink(const base::FakeTimerService& timers) : m_timers(timers) {}
    bool Post(base::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
              std::uint32_t lparam) override {
        const bool posted = StandInHostLink::Post(target, msg, wparam, lparam);
        if (posted)
            codes.push_back({m_timers.NowMs(), lparam});
        return posted;
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> codes;

private:
    const base::FakeTimerService& m_timers;
};

struct WaitCase {
    const char* name;
    std::uint64_t eventAtMs; // when the host does something; 0: never
    std::function<void(TimedLink&)> hostAction;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> codes; // (time, code) posted to the host
    std::uint64_t endsAtMs;
    std::int32_t userId;
};

void Answer(TimedLink& link, std::uint32_t wparam, std::uint32_t lparam) {
    link.InjectHostMessage(kHostCommandMessage, wparam, lparam);
}

TEST(SignInWaitTest, RemindsOnEveryThirdTickUntilTheHostAnswersOrGoes) {
    const std::vector<WaitCase> cases = {
        {"answered by 3044 wparam 5",
         5000,
         [](TimedLink& l) { Answer(l, 5, 77); },
         {{0, 12}, {2400, 14}, {4800, 14}},
         5600,
         77},
        {"answered by 416 before the first reminder",
         1000,
         [](TimedLink& l) { l.InjectCopyData(kCopyUser, u"9&^&t", kHost); },
         {{0, 12}},
         1600,
         9},
        {"answer on a tick boundary is seen by that tick",
         2400,
         [](TimedLink& l) { Answer(l, 5, 3); },
         {{0, 12}},
         2400,
         3},
        {"host signs out",
         3000,
         [](TimedLink& l) { Answer(l, 6, 0); },
         {{0, 12}, {2400, 14}},
         3200,
         -1},
        {"host window destroyed",
         7300,
         [](TimedLink& l) { l.RemoveWindow(kHost); },
         {{0, 12}, {2400, 14}, {4800, 14}, {7200, 14}},
         8000,
         -2},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        base::FakeTimerService timers;
        TimedLink link(timers);
        link.AddWindow(kHost);
        testing::FakeHostSessionOwner owner(&timers);
        HostSession session(link, owner.Owners(), kOwn, timers);
        link.Listen(kOwn, &session);
        session.SetHostWindow(kHost);
        // The host's answer comes from the message loop that runs during the wait.
        int script = 0;
        timers.Start(&script, 1, c.eventAtMs, [&] {
            timers.Stop(&script, 1);
            c.hostAction(link);
        });

        EXPECT_EQ(session.RequestSignIn(), c.userId);

        EXPECT_THAT(link.codes, ElementsAreArray(c.codes));
        EXPECT_EQ(owner.waitEndedAtMs, c.endsAtMs);
        // A sign-out during the wait also takes the user's favorites out of the search.
        std::vector<std::string> calls{"HideForHostWait", "RunHostWait", "EndHostWait",
                                       "ShowAfterHostWait"};
        if (std::string(c.name) == "host signs out")
            calls.insert(calls.begin() + 2, "ForgetFavorites");
        EXPECT_THAT(owner.calls, ElementsAreArray(calls));
        // Once over, the wait leaves no timer behind that could remind the host again.
        timers.Advance(10000);
        EXPECT_EQ(link.codes.size(), c.codes.size());
    }
}

TEST(SignInWaitTest, AHostThatNeverAnswersIsRemindedEvery2400Ms) {
    base::FakeTimerService timers;
    TimedLink link(timers);
    link.AddWindow(kHost);
    testing::FakeHostSessionOwner owner(&timers);
    owner.maxWaitMs = 24000;
    HostSession session(link, owner.Owners(), kOwn, timers);
    session.SetHostWindow(kHost);

    EXPECT_EQ(session.RequestFeedback(), HostSession::kUserWaiting);

    ASSERT_EQ(link.codes.size(), 11u);
    EXPECT_EQ(link.codes[0], std::make_pair(std::uint64_t{0}, std::uint32_t{kCodeFeedback}));
    for (std::size_t i = 1; i < link.codes.size(); ++i)
        EXPECT_EQ(link.codes[i], std::make_pair(std::uint64_t{2400 * i}, std::uint32_t{14}));
    // The owner gave up; the session must not have ended the wait by itself.
    EXPECT_THAT(owner.calls, ElementsAre("HideForHostWait", "RunHostWait", "ShowAfterHostWait"));
}

TEST(SignInWaitTest, WithoutAHostWindowTheWaitEndsAtTheFirstTick) {
    base::FakeTimerService timers;
    TimedLink link(timers);
    testing::FakeHostSessionOwner owner(&timers);
    HostSession session(link, owner.Owners(), kOwn, timers);

    EXPECT_EQ(session.RequestSignIn(), HostSession::kUserWaiting);
    EXPECT_TRUE(link.codes.empty());
    EXPECT_EQ(owner.waitEndedAtMs, 800u);
}

TEST(SignInWaitTest, TheTimerStopsWhenTheWaitIsDestroyed) {
    base::FakeTimerService timers;
    TimedLink link(timers);
    testing::FakeHostSessionOwner owner(&timers);
    HostSession session(link, owner.Owners(), kOwn, timers);
    {
        SignInWait wait(session, timers, nullptr);
        wait.Start();
        EXPECT_TRUE(wait.Running());
    }
    timers.Advance(5000); // a dangling tick would touch the destroyed wait
    EXPECT_TRUE(link.codes.empty());
}

} // namespace
} // namespace host
