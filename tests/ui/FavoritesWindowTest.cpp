#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "favorites/MirrorNames.h"
#include "favorites/OldCollection.h"
#include "host/HostSession.h"
#include "platform/Messages.h"
#include "tests/ui/FavoritesWindowFixture.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tests/ui/ServiceWindowTest.h"
#include "tools/service/SampleLibrary.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"

namespace {

using Step = ScriptedMainWindow::Step;
using namespace favoritestest;

// The favorites row lists the user's folders as buttons and opens the first; the drawings it
// shows are downloaded into the mirror; another button opens its folder.
TEST_F(FavoritesWindowTest, TheRowListsTheFoldersAndDownloadsTheDrawingsShown) {
    AddFolder("门窗", 3);
    AddFolder("家具", 2);
    std::vector<std::u16string> folders;
    int firstBlocks = -1;
    int firstSelected = -1;
    bool listFocused = false;
    int secondBlocks = -1;
    std::vector<Step> steps = ShowFavorites();
    steps.push_back(
        {"first folder listed",
         [](ScriptedMainWindow& w) { return FavoritesRowShown(w) && w.Gallery().ItemCount() == 3; },
         [&](ScriptedMainWindow& w) {
             for (const auto& folder : w.Gallery().ShownGallery()->folders)
                 folders.push_back(folder->name);
             firstBlocks = w.Gallery().ItemCount();
             firstSelected = w.Gallery().Thumbnails().SelectedItem();
             listFocused = w.Gallery().Thumbnails().HasFocus();
         }});
    steps.push_back({"drawings downloaded",
                     [](ScriptedMainWindow&) {
                         for (int i = 0; i < 3; ++i)
                             if (!std::filesystem::is_regular_file(
                                     Mirror() / "门窗" / ("门窗-" + std::to_string(i) + ".dwg")))
                                 return false;
                         return true;
                     },
                     [](ScriptedMainWindow& w) {
                         w.Post(platform::kMsgCommand,
                                platform::MakeCommandParam(ui::ids::kFirstSubCategory + 1, 0));
                     }});
    steps.push_back({"second folder listed",
                     [](ScriptedMainWindow& w) { return w.Gallery().ItemCount() == 2; },
                     [&](ScriptedMainWindow& w) { secondBlocks = w.Gallery().ItemCount(); }});
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(folders, (std::vector<std::u16string>{u"门窗", u"家具"}));
    EXPECT_EQ(firstBlocks, 3);
    EXPECT_EQ(firstSelected, 0); // the opened folder's first block, with the focus
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(secondBlocks, 2);
}

// The host's request 412 with a favorites path opens that folder of the signed-in user.
TEST_F(FavoritesWindowTest, TheHostOpensAFavoritesFolderByItsPath) {
    AddFolder("门窗", 1);
    AddFolder("家具", 2);
    std::vector<Step> steps{{"view ready", [](ScriptedMainWindow& w) { return w.IsLoaded(); },
                             [](ScriptedMainWindow& w) {
                                 SignIn(w);
                                 w.Host()->OnCopyData(412, u"/我的收藏/家具", 0);
                             }},
                            {"家具 listed",
                             [](ScriptedMainWindow& w) {
                                 return FavoritesRowShown(w) && w.Gallery().ItemCount() == 2 &&
                                        w.Gallery().ShownNode(0)->path.parent_path() ==
                                            Mirror() / "家具";
                             },
                             nullptr}};
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
}

// A slow service never freezes the window: while the folder list takes a second and a half, the
// window goes on handling its timers (the script's ticks come every 20 ms) with input held off.
TEST_F(FavoritesWindowTest, ASlowServiceLeavesTheWindowAnswering) {
    AddFolder("门窗", 1);
    m_service.AddFault({"/gallery/get_u_collect", "", "", service::FaultKind::Delay, 1500, -1});
    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    Clock::duration longest{};
    int ticksWhileWaiting = 0;
    bool disabledWhileWaiting = false;
    std::vector<Step> steps = ShowFavorites();
    steps.push_back({"folder listed after the slow reply",
                     [&](ScriptedMainWindow& w) {
                         const Clock::time_point now = Clock::now();
                         if (!w.IsEnabled()) {
                             disabledWhileWaiting = true;
                             ++ticksWhileWaiting;
                             if (last != Clock::time_point{})
                                 longest = std::max(longest, now - last);
                         }
                         last = now;
                         return FavoritesRowShown(w) && w.Gallery().ItemCount() == 1;
                     },
                     nullptr});
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_TRUE(disabledWhileWaiting);
    EXPECT_GT(ticksWhileWaiting, 20); // 1.5 s of 20 ms ticks, on a busy machine fewer
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count(), 100);
}

// An old collection on disk and an empty account: the collection moves to the service at once,
// the question is settled in NewInfo.ini, and the row lists the collection's folders (the one that
// only holds a folder, too).
TEST_F(FavoritesWindowTest, AnOldCollectionMovesToAnEmptyAccount) {
    WriteText(Data() / "我的收藏/门窗/a.dwg", service::SampleDrawing(1));
    WriteText(Data() / "我的收藏/家具/椅子/c.dwg", service::SampleDrawing(2));
    std::vector<std::u16string> folders;
    std::vector<Step> steps = ShowFavorites();
    steps.push_back({"moved and listed",
                     [](ScriptedMainWindow& w) {
                         return FavoritesRowShown(w) && w.Gallery().ShownGallery() &&
                                w.Gallery().ShownGallery()->folders.size() == 3;
                     },
                     [&](ScriptedMainWindow& w) {
                         for (const auto& folder : w.Gallery().ShownGallery()->folders)
                             folders.push_back(folder->name);
                     }});
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::u16string>{u"家具", u"椅子", u"门窗"}));
    EXPECT_TRUE(favorites::IsOldCollectionSettled(Data()));
    EXPECT_TRUE(std::filesystem::is_regular_file(Data() / "我的收藏/家具/椅子/c.dwg"));
}

// The service refusing the upload: the move fails with "重试", the old collection stays whole
// and the question stays open.
TEST_F(FavoritesWindowTest, ARefusedUploadLeavesTheOldCollectionAndOffersRetry) {
    WriteText(Data() / "我的收藏/门窗/a.dwg", service::SampleDrawing(1));
    m_service.AddFault({"/gallery/lfupload", "", "", service::FaultKind::Status500, 0, -1});
    std::vector<Step> steps = ShowFavorites();
    steps.push_back({"failed",
                     [](ScriptedMainWindow& w) {
                         return FavoritesRowShown(w) &&
                                w.ChildById(ui::ids::kRetryFavorites)->IsVisible();
                     },
                     nullptr});
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_FALSE(favorites::IsOldCollectionSettled(Data()));
    EXPECT_TRUE(std::filesystem::is_regular_file(Data() / "我的收藏/门窗/a.dwg"));
}

// A user without folders gets "收藏夹1" from the service, and the empty folder shows the ready
// status with its "添加图块" and the tool buttons.
TEST_F(FavoritesWindowTest, AnEmptyAccountGetsTheDefaultFolder) {
    std::vector<std::u16string> folders;
    std::vector<unsigned> shown;
    std::vector<Step> steps = ShowFavorites();
    steps.push_back({"default folder shown",
                     [](ScriptedMainWindow& w) {
                         return FavoritesRowShown(w) && w.Gallery().ShownGallery() &&
                                w.ChildById(ui::ids::kAddInEmptyFolder)->IsVisible();
                     },
                     [&](ScriptedMainWindow& w) {
                         for (const auto& folder : w.Gallery().ShownGallery()->folders)
                             folders.push_back(folder->name);
                         shown = StatusButtonsShown(w);
                     }});
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(folders, std::vector<std::u16string>{u"收藏夹1"});
    EXPECT_EQ(shown, (std::vector<unsigned>{2100, 2101, 2102, 2103, 2150}));
    EXPECT_TRUE(std::filesystem::is_directory(Mirror() / "收藏夹1"));
}

// The favorites status (2525 wparam 5) decides what the empty favorites row shows beside its
// notice: the tool buttons only while ready, "重试" after a failure, the question's two buttons
// while the local collection differs, nothing while loading or hidden.
TEST_F(FavoritesWindowTest, TheStatusShowsItsButtonsInTheEmptyRow) {
    struct Case {
        int status;
        std::vector<unsigned> shown;
    };
    const std::vector<Case> cases = {
        {.status = 3, .shown = {2157}},
        {.status = 4, .shown = {2157}},
        {.status = 0, .shown = {2155, 2156}},
        {.status = 1, .shown = {}},
        {.status = -2, .shown = {}},
        {.status = -1, .shown = {2100, 2101, 2102, 2103, 2150}},
    };
    std::vector<std::vector<unsigned>> seen;
    std::vector<Step> steps = ShowFavorites();
    steps.push_back({"empty row shown",
                     [](ScriptedMainWindow& w) {
                         return FavoritesRowShown(w) &&
                                w.ChildById(ui::ids::kAddInEmptyFolder)->IsVisible();
                     },
                     nullptr});
    for (const Case& c : cases) {
        steps.push_back({"status", nullptr,
                         [c](ScriptedMainWindow& w) {
                             w.Post(ui::kMsgFavoritesEvent, ui::kFavoritesStatus, c.status);
                         }});
        steps.push_back({"look", nullptr, [&seen](ScriptedMainWindow& w) {
                             seen.push_back(StatusButtonsShown(w));
                         }});
    }
    // In another row no status brings them in.
    steps.push_back(
        {"switch", nullptr,
         [](ScriptedMainWindow& w) { w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, 0); }});
    steps.push_back(
        {"recently used row",
         [](ScriptedMainWindow& w) {
             return w.View().SelectedRow() == 0 && !w.View().SwitchPending();
         },
         [](ScriptedMainWindow& w) { w.Post(ui::kMsgFavoritesEvent, ui::kFavoritesStatus, -1); }});
    steps.push_back({"look", nullptr,
                     [&seen](ScriptedMainWindow& w) { seen.push_back(StatusButtonsShown(w)); }});
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    ASSERT_EQ(seen.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(seen[i], cases[i].shown) << "status " << cases[i].status;
    EXPECT_EQ(seen.back(), std::vector<unsigned>{});
}

// Signed in but the service failing: the load fails and the row shown before comes back.
TEST_F(FavoritesWindowTest, AFailedLoadGoesBackToTheRowBefore) {
    m_service.AddFault({"/gallery/get_u_collect", "", "", service::FaultKind::Status500, 0, -1});
    std::vector<Step> steps = ShowFavorites();
    steps.push_back({"asked, then back on the first row",
                     [this](ScriptedMainWindow& w) {
                         bool asked = false;
                         for (const service::RecordedRequest& request : m_service.Requests())
                             asked = asked || request.path == "/gallery/get_u_collect";
                         return asked && w.View().SelectedRow() == 0 && !w.View().SwitchPending();
                     },
                     nullptr});
    ScriptedMainWindow window(steps, kLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
}

} // namespace
