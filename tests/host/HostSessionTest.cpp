#include "host/HostSession.h"
#include "base/TextConvert.h"
#include "host/HostProtocol.h"
#include "host/StandInHostLink.h"
#include "tests/host/FakeHostSessionOwner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Posted = StandInHostLink::PostedMessage;

constexpr base::WindowHandle kOwn = 0x3a00005;
constexpr base::WindowHandle kHost = 1442;
constexpr base::WindowHandle kNewHost = 1500;

class HostSessionTest : public ::testing::Test {
protected:
    HostSessionTest() {
        link.AddWindow(kHost);
        link.AddWindow(kNewHost);
        link.Listen(kOwn, &session);
        session.SetHostWindow(kHost);
    }

    StandInHostLink link;
    base::FakeTimerService timers;
    testing::FakeHostSessionOwner owner{&timers};
    HostSession session{link, owner.Owners(), kOwn, timers};
};

struct CommandCase {
    std::uint32_t wparam;
    std::uint32_t lparam;
    bool favoritesShown;
    std::vector<std::string> calls;
    base::WindowHandle hostAfter;
    std::u16string insertModeAfter;
    std::int32_t userIdAfter;
};

TEST_F(HostSessionTest, CommandsFromTheHost) {
    const std::vector<CommandCase> cases = {
        {0, 0, false, {"LeaveSearchTab(Debounced)", "SelectFavoritesRow"}, kHost, u"YL", 7},
        {1, kNewHost, false, {"ShowAndRaise(topmost)", "RedrawEdgeLater"}, kNewHost, u"YL", 7},
        {2, kNewHost, false, {}, kHost, u"YL", 7},
        {3, kHost, false, {"Hide"}, kHost, u"YL", 7},
        {3, kNewHost, false, {}, kHost, u"YL", 7},
        {4, kHost, false, {}, kHost, u"", 7},
        {4, kNewHost, false, {}, kHost, u"YL", 7},
        {5, 1024, false, {}, kHost, u"YL", 1024},
        {5, 0xFFFFFFFF, false, {}, kHost, u"YL", -1},
        {6, kHost, false, {"ForgetFavorites"}, kHost, u"YL", -1},
        {6,
         kHost,
         true,
         {"ForgetFavorites", "LeaveSearchTab(ClearReopenPath)", "SelectRecentlyUsedRow"},
         kHost,
         u"YL",
         -1},
        {7, kHost, true, {}, kHost, u"YL", 7},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wparam " << c.wparam << " lparam " << c.lparam);
        session.SetHostWindow(kHost);
        session.SetInsertMode(u"YL");
        link.InjectCopyData(kCopyUser, u"7&^&tok", kHost);
        owner.calls.clear();
        owner.favoritesShown = c.favoritesShown;

        link.InjectHostMessage(kHostCommandMessage, c.wparam, c.lparam);

        EXPECT_THAT(owner.calls, ElementsAreArray(c.calls));
        EXPECT_EQ(session.HostWindow(), c.hostAfter);
        EXPECT_EQ(session.InsertMode(), c.insertModeAfter);
        EXPECT_EQ(session.UserId(), c.userIdAfter);
        EXPECT_EQ(session.UserToken(), c.wparam == 6 ? u"" : u"tok");
    }
}

TEST_F(HostSessionTest, OtherMessageNumbersAreIgnored) {
    link.InjectHostMessage(kHostCommandMessage + 1, 2, kHost);
    link.InjectHostMessage(kHostNotifyMessage, 5, 99);
    EXPECT_THAT(owner.calls, IsEmpty());
    EXPECT_EQ(session.UserId(), HostSession::kUserSignedOut);
}

TEST_F(HostSessionTest, QuitFromTheCurrentHostSavesDeletesTheSearchCacheAndQuits) {
    session.OnHostMessage(kHostCommandMessage, 2, kHost);

    EXPECT_THAT(owner.calls, ElementsAre("Hide", "SaveRecentlyUsed", "SaveAdvertisementState",
                                         "DeleteSearchCache", "Quit"));
}

// A host that was replaced by a newer one cannot close the system.
TEST_F(HostSessionTest, QuitFromAReplacedHostIsIgnored) {
    link.InjectHostMessage(kHostCommandMessage, 1, kNewHost);
    link.InjectHostMessage(kHostCommandMessage, 2, kHost);
    EXPECT_THAT(owner.calls, ElementsAre("ShowAndRaise(topmost)", "RedrawEdgeLater"));
    EXPECT_EQ(session.HostWindow(), kNewHost);

    link.InjectHostMessage(kHostCommandMessage, 2, kNewHost);
    EXPECT_EQ(owner.calls.back(), "Quit");
}

struct CopyDataCase {
    std::uint32_t word;
    std::u16string text;
    std::uint32_t reply;
    std::vector<std::string> calls;
};

TEST_F(HostSessionTest, TextRequestsThatOpenViews) {
    const std::vector<CopyDataCase> cases = {
        {411, u"我的收藏", 1, {"LeaveSearchTab(Debounced)", "OpenFavoritesFromHost(我的收藏)"}},
        {411,
         u"/我的收藏/门窗",
         1,
         {"LeaveSearchTab(Debounced)", "OpenFavoritesFromHost(/我的收藏/门窗)"}},
        {411, u"门窗", 1, {}},
        {412,
         u"/我的收藏/门窗",
         1,
         {"LeaveSearchTab(ClearReopenPathSettle)", "OpenFavoritesPathFromHost(/我的收藏/门窗)",
          "ShowAndRaise"}},
        {412,
         u"门窗",
         1,
         {"LeaveSearchTab(ClearReopenPathSettle)", "OpenGalleryFromHost(门窗)", "ShowAndRaise"}},
        {414, u"门 把手", 0, {"SearchFromHost(门 把手)"}},
        {999, u"门窗", 0, {}},
    };
    for (const CopyDataCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.word << " " << base::Utf16ToUtf8(c.text));
        owner.calls.clear();
        EXPECT_EQ(link.InjectCopyData(c.word, c.text, kHost), c.reply);
        EXPECT_THAT(owner.calls, ElementsAreArray(c.calls));
    }
}

// Names from the host never reach outside the folder they are meant for.
TEST_F(HostSessionTest, UnsafeGalleryNamesAndPathsAreRefused) {
    const std::u16string refused[] = {u"",
                                      u".",
                                      u"..",
                                      u"../etc",
                                      u"a/b",
                                      u"/etc",
                                      u"/我的收藏/../..",
                                      u"/我的收藏/./x",
                                      std::u16string(u"a\0b", 3)};
    for (const std::u16string& text : refused) {
        SCOPED_TRACE(base::Utf16ToUtf8(text));
        owner.calls.clear();
        EXPECT_EQ(session.OnCopyData(kCopyOpenGallery, text, kHost), 1u);
        EXPECT_THAT(owner.calls, IsEmpty());
    }
}

struct UserCase {
    std::uint32_t word;
    std::u16string text;
    std::int32_t userId;
    std::u16string token;
};

TEST_F(HostSessionTest, UserAndTokenFromTheHost) {
    const std::vector<UserCase> cases = {
        {416, u"1024&^&abc", 1024, u"abc"},
        {416, u"&^&abc", 1, u"abc"},
        {416, u"12ab&^&x&^&y", 12, u"x&^&y"},
        {416, u" -5&^&t", -5, u"t"},
        {416, u"abc&^&t", 0, u"t"},
        {416, u"99999999999&^&t", 2147483647, u"t"},
        {416, u"x&^&", 0, u""},
        // Without the separator the token starts at the third character.
        {416, u"abcdef", 1, u"cdef"},
        {416, u"ab", 1, u""},
        {415, u"only-token", 7, u"only-token"},
    };
    for (const UserCase& c : cases) {
        SCOPED_TRACE(base::Utf16ToUtf8(c.text));
        link.InjectCopyData(kCopyUser, u"7&^&old", kHost);
        EXPECT_EQ(link.InjectCopyData(c.word, c.text, kHost), 0u);
        EXPECT_EQ(session.UserId(), c.userId);
        EXPECT_EQ(session.UserToken(), c.token);
    }
}

TEST_F(HostSessionTest, InsertModeFromTheHost) {
    EXPECT_EQ(link.InjectCopyData(kCopyInsertMode, u"PMMC", kHost), 0u);
    EXPECT_EQ(session.InsertMode(), u"PMMC");
    EXPECT_EQ(session.InsertCode(), kCodeInsertPMMC);
}

TEST_F(HostSessionTest, TheTokenIsNeverWrittenToTheLog) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    link.InjectCopyData(kCopyUser, u"1024&^&s3cr3t-token", kHost);
    link.InjectCopyData(kCopyToken, u"s3cr3t-token", kHost);
    link.InjectHostMessage(kHostCommandMessage, 6, 0);
    const std::string logged =
        ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(logged.find("s3cr3t"), std::string::npos);
}

struct InsertCase {
    std::u16string mode;
    std::uint32_t code;
};

TEST_F(HostSessionTest, InsertWritesThePathThenPostsTheModeCode) {
    const std::vector<InsertCase> cases = {
        {u"", 9}, {u"YL", 10}, {u"PMMC", 17}, {u"yl", 9}, {u"other", 9}};
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(base::Utf16ToUtf8(c.mode));
        link.ClearPosted();
        session.SetInsertMode(c.mode);
        EXPECT_TRUE(session.InsertIntoHost(u"/数据/门窗/a.dwg"));
        EXPECT_EQ(link.WindowText(kHost), u"/数据/门窗/a.dwg");
        EXPECT_THAT(link.Posted(), ElementsAre(Posted{kHost, 1128, kOwn, c.code}));
    }
}

TEST_F(HostSessionTest, InsertWithoutALiveHostDoesNothing) {
    link.RemoveWindow(kHost);
    EXPECT_FALSE(session.InsertIntoHost(u"/a.dwg"));
    session.SetHostWindow(0);
    EXPECT_FALSE(session.InsertIntoHost(u"/a.dwg"));
    EXPECT_THAT(link.Posted(), IsEmpty());
    EXPECT_EQ(link.WindowText(kHost), u"");
}

TEST_F(HostSessionTest, StatisticsIsAPlainPost) {
    EXPECT_TRUE(session.PostToHost(kCodeStatistics));
    EXPECT_THAT(link.Posted(), ElementsAre(Posted{kHost, 1128, kOwn, 16}));
}

} // namespace
} // namespace host
