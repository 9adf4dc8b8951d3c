#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "base/TextConvert.h"
#include "catalogue/ShownGalleries.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/CQuorvantelDlg.h"
#include "ui/main/MainIds.h"

namespace {

using platform::LParam;
using platform::Modifiers;
using platform::WParam;

using Step = ScriptedMainWindow::Step;

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path Data() {
    return base::DataFolder();
}

// A data folder with two shown galleries: "家具" with the sub-categories "椅子" (A.dwg, B.DWG and
// a c.dwgx that is no block) and "桌子", and "Doors" that was never downloaded.
void WriteLibrary() {
    std::filesystem::remove_all(Data());
    WriteText(Data() / "家具/椅子/A.dwg", "A");
    WriteText(Data() / "家具/椅子/B.DWG", "B");
    WriteText(Data() / "家具/椅子/c.dwgx", "c");
    WriteText(Data() / "家具/桌子/T.dwg", "T");
    WriteText(Data() / "Show.xml", "<root><item>家具</item><item>Doors</item></root>");
}

bool Ready(ScriptedMainWindow& w) {
    return w.IsLoaded() && w.View().SelectedRow() >= 0;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        base::AppSettings().SetString("Rate", u"1");
        WriteLibrary();
    }
    void TearDown() override {
        base::AppSettings().SetString("Rate", u"-1");
        std::filesystem::remove_all(Data());
    }

    // Runs the window with steps and the launch fields; true when every step ran.
    static bool Run(ScriptedMainWindow& window, const host::LaunchCommand& launch = {}) {
        window.SetLaunchFields(launch);
        const int result = window.DoModal(nullptr);
        EXPECT_EQ(window.timedOutAt, "");
        return result == 42;
    }
};

TEST_F(MainWindowTest, AtScale128TheWindowAndItsCloseButtonFollowTheLayout) {
    base::AppSettings().SetString("Rate", u"1.28");
    platform::Rect window;
    platform::Rect close;
    std::u16string title;
    ScriptedMainWindow w({{"measure", nullptr, [&](ScriptedMainWindow& w) {
                               window = w.WindowRect();
                               close = w.ChildById(1000)->RectInParent();
                               title = w.WindowText();
                           }}});
    ASSERT_TRUE(Run(w));
    // 755 x 454 layout units at 1.28 are 966 x 581 pixels; the close button keeps 24 units
    // from the right edge: trunc(966 - 30.72) = 935.
    EXPECT_EQ(window.Width(), 966);
    EXPECT_EQ(window.Height(), 581);
    EXPECT_EQ(close.left, 935);
    EXPECT_EQ(title, u"Velmora-企业版");
}

TEST_F(MainWindowTest, TheCategoryListShowsTheFixedRowsThenTheShownGalleriesWithBadges) {
    std::vector<std::u16string> rows;
    std::vector<catalogue::CategoryBadge> badges;
    ScriptedMainWindow w({{"view ready", Ready, nullptr},
                          {"badges", nullptr, [&](ScriptedMainWindow& w) {
                               rows = w.Rows();
                               for (int row = 0; row < w.Categories().RowCount(); ++row)
                                   badges.push_back(w.Categories().BadgeOf(row));
                           }}});
    ASSERT_TRUE(Run(w));
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"最近使用", u"我的收藏", u"家具", u"Doors"}));
    ASSERT_EQ(badges.size(), 4u);
    EXPECT_EQ(badges[2], catalogue::CategoryBadge::None);
    EXPECT_EQ(badges[3], catalogue::CategoryBadge::NotDownloaded);
}

TEST_F(MainWindowTest, ACategorySwitchShowsOnlyTheLastRowAskedForAndItsBlocks) {
    std::vector<int> shownRows;
    size_t subCategories = 0;
    int items = -1;
    ScriptedMainWindow w({
        {"view ready", Ready, nullptr},
        {"ask for Doors, then 家具",
         [](ScriptedMainWindow& w) { return w.View().SelectedRow() == 0; },
         [](ScriptedMainWindow& w) {
             w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, 3);
             w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, 2);
         }},
        {"switched", [](ScriptedMainWindow& w) { return !w.View().SwitchPending(); },
         [&](ScriptedMainWindow& w) {
             shownRows.push_back(w.View().SelectedRow());
             subCategories = w.Gallery().SubCategoryCount();
             items = w.Gallery().ItemCount();
         }},
    });
    ASSERT_TRUE(Run(w));
    EXPECT_EQ(shownRows, std::vector<int>{2});
    EXPECT_EQ(subCategories, 2u);
    // A.dwg and B.DWG are blocks of the first sub-category in collation order ("椅子" before
    // "桌子"); c.dwgx is not.
    EXPECT_EQ(items, 2);
}

TEST_F(MainWindowTest, NavigationOpensTheStartCategoryAndItsSubCategory) {
    int row = -1;
    int items = -1;
    host::LaunchCommand launch;
    launch.startCategory = u"家具/桌子";
    ScriptedMainWindow w({{"opened",
                           [](ScriptedMainWindow& w) {
                               return w.IsLoaded() && w.View().SelectedRow() == 2 &&
                                      !w.View().SwitchPending();
                           },
                           [&](ScriptedMainWindow& w) {
                               row = w.View().SelectedRow();
                               items = w.Gallery().ItemCount();
                           }}});
    ASSERT_TRUE(Run(w, launch));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(items, 1); // T.dwg of "桌子"
}

TEST_F(MainWindowTest, AStartGalleryNotYetShownIsAddedAndOpened) {
    host::LaunchCommand launch;
    launch.startCategory = u"灯具";
    std::vector<std::u16string> rows;
    ScriptedMainWindow w({{"opened",
                           [](ScriptedMainWindow& w) {
                               return w.Categories().RowOf(u"灯具") >= 0 &&
                                      w.View().SelectedRow() == w.Categories().RowOf(u"灯具") &&
                                      !w.View().SwitchPending();
                           },
                           [&](ScriptedMainWindow& w) { rows = w.Rows(); }}});
    ASSERT_TRUE(Run(w, launch));
    EXPECT_EQ(rows.back(), u"灯具");
    EXPECT_EQ(catalogue::ReadShownGalleries(Data()),
              (std::vector<std::u16string>{u"家具", u"Doors", u"灯具"}));
    EXPECT_TRUE(std::filesystem::is_directory(Data() / "灯具"));
}

TEST_F(MainWindowTest, AFavoritesStartPathOpensNoGallery) {
    host::LaunchCommand launch;
    launch.startCategory = u"我的收藏/灯";
    int row = -1;
    ScriptedMainWindow w({{"view ready", Ready, nullptr},
                          {"settled",
                           [](ScriptedMainWindow& w) {
                               return !w.StartCategoryPending() && !w.View().SwitchPending();
                           },
                           [&](ScriptedMainWindow& w) { row = w.View().SelectedRow(); }}});
    ASSERT_TRUE(Run(w, launch));
    // Signed out, the favorites are loaded first; nothing was added to the shown galleries.
    EXPECT_EQ(catalogue::ReadShownGalleries(Data()),
              (std::vector<std::u16string>{u"家具", u"Doors"}));
    EXPECT_EQ(row, 0);
}

TEST_F(MainWindowTest, CtrlF5RebuildsTheTreeAndKeepsTheTab) {
    std::vector<std::u16string> rows;
    bool searchTab = true;
    ScriptedMainWindow w({
        {"view ready", Ready,
         [](ScriptedMainWindow& w) {
             WriteText(Data() / "Show.xml",
                       "<root><item>家具</item><item>Doors</item><item>窗</item></root>");
             w.Key(0x74, Modifiers::Control);
         }},
        {"rebuilt", [](ScriptedMainWindow& w) { return w.Categories().RowOf(u"窗") >= 0; },
         [&](ScriptedMainWindow& w) {
             rows = w.Rows();
             searchTab = w.View().IsSearchTab();
         }},
    });
    ASSERT_TRUE(Run(w));
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_FALSE(searchTab);
}

TEST_F(MainWindowTest, OnlyTheFirst101GalleriesOfShowXmlAreShown) {
    std::string show = "<root>";
    for (int i = 0; i < 120; ++i)
        show += "<item>g" + std::to_string(i) + "</item>";
    WriteText(Data() / "Show.xml", show + "</root>");
    int rowCount = 0;
    std::u16string last;
    ScriptedMainWindow w({{"view ready", Ready, [&](ScriptedMainWindow& w) {
                               rowCount = w.Categories().RowCount();
                               last = w.Categories().RowText(rowCount - 1);
                           }}});
    ASSERT_TRUE(Run(w));
    EXPECT_EQ(rowCount, 2 + 101);
    EXPECT_EQ(last, u"g100");
}

TEST_F(MainWindowTest, EnterAndEscapeNeverEndItAndCtrlTabHidesIt) {
    struct Case {
        const char* name;
        int key;
        Modifiers modifiers;
        bool visible;
    } cases[] = {
        {"Enter", platform::kKeyReturn, Modifiers::None, true},
        {"Escape", platform::kKeyEscape, Modifiers::None, true},
        {"Tab alone", platform::kKeyTab, Modifiers::None, true},
        {"Ctrl+Tab", platform::kKeyTab, Modifiers::Control, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool visible = false;
        ScriptedMainWindow w(
            {{"key", nullptr, [&](ScriptedMainWindow& w) { w.Key(c.key, c.modifiers); }},
             {"after", nullptr, nullptr},
             {"look", nullptr, [&](ScriptedMainWindow& w) { visible = w.IsVisible(); }}});
        // Had a key ended the run, the script would not have finished.
        ASSERT_TRUE(Run(w));
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(MainWindowTest, ACloseRequestEndsTheWindow) {
    ScriptedMainWindow w(
        {{"close", nullptr, [](ScriptedMainWindow& w) { w.Post(platform::kMsgClose); }},
         {"never", [](ScriptedMainWindow&) { return false; }, nullptr}});
    w.SetLaunchFields({});
    EXPECT_EQ(w.DoModal(nullptr), platform::kIdCancel);
}

TEST_F(MainWindowTest, AClickOnTheSearchEntryOpensTheSearchTabAndBackLeavesIt) {
    bool inTab = false;
    ScriptedMainWindow w({
        {"view ready", Ready,
         [](ScriptedMainWindow& w) {
             w.Post(platform::kMsgLButtonDown, 0, platform::PackPoint({50, 50}));
         }},
        {"in the tab", [](ScriptedMainWindow& w) { return w.View().IsSearchTab(); },
         [&](ScriptedMainWindow& w) {
             inTab = w.ChildById(ui::ids::kSearchBox)->IsVisible();
             w.Post(platform::kMsgCommand, platform::MakeCommandParam(ui::ids::kSearchBack, 0));
         }},
        {"left", [](ScriptedMainWindow& w) { return !w.View().IsSearchTab(); }, nullptr},
    });
    ASSERT_TRUE(Run(w));
    EXPECT_TRUE(inTab);
}

} // namespace
