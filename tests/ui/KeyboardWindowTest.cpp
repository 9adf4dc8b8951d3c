#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/TextConvert.h"
#include "platform/EditBox.h"
#include "platform/ListLayout.h"
#include "platform/ListView.h"
#include "platform/Messages.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tests/ui/ServiceWindowTest.h"
#include "tools/service/ReferenceService.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"

// The main window used with the keyboard alone, off-screen: the keys move the selection of each
// list and keep it in view, Tab goes round the lists, and the arrows in the category list switch
// the category as a press on its row does.
namespace {

using Step = ScriptedMainWindow::Step;
using namespace platform;

// An installed gallery of 30 blocks in one sub-category, shown in the category list's row 2.
constexpr char16_t kGallery[] = u"景观小品";
constexpr int kGalleryRow = 2;
constexpr int kBlocks = 30;

// A key pressed on the control that has it: the list's own handler, as Qt delivers it there.
void Press(Window& control, int key) {
    SendMessage(control.Handle(), kMsgKeyDown, WParam(key), 0);
}

struct KeyStep {
    int key;
    int selected; // -1: the last item
};

// Presses each key on the list and checks the selection and that the selected item lies wholly
// inside the list's view; Home and End scroll to either end.
void ExpectKeysMoveTheSelection(ListView& list, const std::vector<KeyStep>& steps) {
    const int last = list.ItemCount() - 1;
    for (const KeyStep& step : steps) {
        const int wanted = step.selected < 0 ? last : step.selected;
        Press(list, step.key);
        SCOPED_TRACE(testing::Message() << "key " << step.key << " to " << wanted);
        ASSERT_EQ(list.SelectedItem(), wanted);
        const Rect item = list.ItemRect(wanted);
        EXPECT_GE(item.top, 0);
        EXPECT_LE(item.bottom, list.ClientRect().bottom);
        if (step.key == kKeyHome)
            EXPECT_EQ(list.ScrollPos(), 0);
        if (step.key == kKeyEnd)
            EXPECT_EQ(list.ScrollPos(), list.MaxScroll());
    }
}

// The items Page Down moves from the first one: the rows that fit in the view, whole.
int PageOf(const ListView& list) {
    const ListLayout& layout = list.Layout();
    const int rowHeight = layout.mode == ListMode::Report ? layout.rowHeight : layout.spacing.cy;
    const int page = layout.Columns() * std::max(1, layout.client.cy / rowHeight);
    return std::min(page, list.ItemCount() - 1);
}

// The thumbnail grid, which the window shows as its own; keys are sent to it as to any list.
ListView& Thumbnails(ScriptedMainWindow& w) {
    return const_cast<CDWGListView&>(w.Gallery().Thumbnails());
}

Window* Focused(ScriptedMainWindow& w) {
    for (unsigned id : {ui::ids::kSearchBox, ui::ids::kCategoryList, ui::ids::kThumbnailList,
                        ui::ids::kResultList})
        if (Window* control = w.ChildById(id); control && control->HasFocus())
            return control;
    return nullptr;
}

class KeyboardWindowTest : public ServiceWindowTest {
protected:
    void SetUp() override {
        ServiceWindowTest::SetUp();
        WriteText(Data() / "Show.xml",
                  "<root><item>" + base::Utf16ToUtf8(kGallery) + "</item></root>");
        for (int i = 0; i < kBlocks; ++i)
            WriteText(Data() / base::Utf16ToUtf8(kGallery) / "花坛" /
                          ("b" + std::to_string(100 + i) + ".dwg"),
                      "block");
    }

    // The steps that show the gallery's blocks, then act on them.
    static std::vector<Step> OnTheGallery(std::function<void(ScriptedMainWindow&)> action) {
        return ScriptedMainWindow::ShowRowThen(kGalleryRow, kBlocks, std::move(action));
    }
};

TEST_F(KeyboardWindowTest, KeysMoveTheThumbnailsAndTabGoesRoundTheLists) {
    std::vector<Window*> focusOrder;
    std::vector<Window*> expected;
    std::vector<Step> steps = OnTheGallery([&](ScriptedMainWindow& w) {
        ExpectKeysMoveTheSelection(Thumbnails(w), {{kKeyDown, 0},
                                                   {kKeyRight, 1},
                                                   {kKeyDown, 1 + Thumbnails(w).Layout().Columns()},
                                                   {kKeyEnd, -1},
                                                   {kKeyRight, -1},
                                                   {kKeyHome, 0},
                                                   {kKeyLeft, 0},
                                                   {kKeyNext, PageOf(Thumbnails(w))},
                                                   {kKeyPrior, 0}});
        // Tab from nowhere: the category list, the thumbnails, and round again; Shift+Tab
        // goes back.
        for (int i = 0; i < 3; ++i) {
            w.PreTranslateKey(kKeyTab, Modifiers::None);
            focusOrder.push_back(Focused(w));
        }
        w.PreTranslateKey(kKeyTab, Modifiers::Shift);
        focusOrder.push_back(Focused(w));
        expected = {w.ChildById(ui::ids::kCategoryList), &Thumbnails(w),
                    w.ChildById(ui::ids::kCategoryList), &Thumbnails(w)};
    });
    ScriptedMainWindow window(steps);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(focusOrder, expected);
}

// The centre of window on the screen.
platform::Point ScreenCentre(Window& window) {
    const platform::Rect client = window.ClientRect();
    return window.ClientToScreen({client.Width() / 2, client.Height() / 2});
}

// A list under the pointer takes the focus, so the wheel scrolls the list the pointer is over; a
// move elsewhere changes nothing.
TEST_F(KeyboardWindowTest, TheListUnderThePointerTakesTheFocus) {
    std::vector<Window*> focused;
    std::vector<Window*> expected;
    std::vector<Step> steps = OnTheGallery([&](ScriptedMainWindow& w) {
        Window& categories = *w.ChildById(ui::ids::kCategoryList);
        Thumbnails(w).SetFocus();
        w.PreTranslateMouseMove(ScreenCentre(categories));
        focused.push_back(Focused(w));
        w.PreTranslateMouseMove(w.ClientToScreen({5, 5})); // the title bar
        focused.push_back(Focused(w));
        w.PreTranslateMouseMove(ScreenCentre(Thumbnails(w)));
        focused.push_back(Focused(w));
        expected = {&categories, &categories, &Thumbnails(w)};
    });
    ScriptedMainWindow window(steps);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(focused, expected);
}

// Down in the category list moves to the next row and switches to it once the switch timer has
// run; Up comes back.
TEST_F(KeyboardWindowTest, ArrowsInTheCategoryListSwitchTheCategory) {
    std::vector<int> shownRows;
    std::vector<Step> steps = {
        {"catalogue and view ready",
         [](ScriptedMainWindow& w) {
             return w.IsLoaded() && w.HasCatalogue() && !w.View().SwitchPending();
         },
         [](ScriptedMainWindow& w) { Press(*w.ChildById(ui::ids::kCategoryList), kKeyHome); }},
        {"first row", [](ScriptedMainWindow& w) { return w.View().SelectedRow() == 0; },
         [](ScriptedMainWindow& w) { Press(*w.ChildById(ui::ids::kCategoryList), kKeyDown); }},
        {"second row", [](ScriptedMainWindow& w) { return w.View().SelectedRow() == 1; },
         [&](ScriptedMainWindow& w) {
             shownRows.push_back(w.View().SelectedRow());
             Press(*w.ChildById(ui::ids::kCategoryList), kKeyUp);
         }},
        {"back on the first row", [](ScriptedMainWindow& w) { return w.View().SelectedRow() == 0; },
         [&](ScriptedMainWindow& w) { shownRows.push_back(w.View().SelectedRow()); }},
    };
    ScriptedMainWindow window(steps);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(shownRows, (std::vector<int>{1, 0}));
}

// The result list: the same keys over the rows of a search, and Tab in the search tab goes
// between the box and the results.
TEST_F(KeyboardWindowTest, KeysMoveTheResultsAndTabTakesInTheSearchBox) {
    std::vector<Window*> order;
    std::vector<Window*> expected;
    std::vector<Step> steps = {
        {"catalogue ready", [](ScriptedMainWindow& w) { return w.IsLoaded() && w.HasCatalogue(); },
         [](ScriptedMainWindow& w) {
             w.Post(kMsgLButtonDown, 0, PackPoint({50, 50})); // "全库搜索"
         }},
        {"in the tab", [](ScriptedMainWindow& w) { return w.View().IsSearchTab(); },
         [](ScriptedMainWindow& w) {
             dynamic_cast<EditBox&>(*w.ChildById(ui::ids::kSearchBox)).SetText(u"沙发");
             SendMessage(w.Handle(), kMsgCommand,
                         MakeCommandParam(ui::ids::kSearchBox, EditBox::kNotifyEnter), 0);
         }},
        {"results",
         [](ScriptedMainWindow& w) {
             auto* list = w.ChildById(ui::ids::kResultList);
             return list->IsVisible() && dynamic_cast<ListView&>(*list).ItemCount() > 5;
         },
         [&](ScriptedMainWindow& w) {
             auto& list = dynamic_cast<ListView&>(*w.ChildById(ui::ids::kResultList));
             ExpectKeysMoveTheSelection(list, {{kKeyDown, 0},
                                               {kKeyDown, 1},
                                               {kKeyEnd, -1},
                                               {kKeyUp, list.ItemCount() - 2},
                                               {kKeyHome, 0},
                                               {kKeyPrior, 0},
                                               {kKeyNext, PageOf(list)}});
             // The category list is hidden in the search tab: Tab goes between the box and
             // the results.
             Window* box = w.ChildById(ui::ids::kSearchBox);
             box->SetFocus();
             for (int i = 0; i < 3; ++i) {
                 w.PreTranslateKey(kKeyTab, Modifiers::None);
                 order.push_back(Focused(w));
             }
             expected = {&list, box, &list};
         }},
    };
    ScriptedMainWindow window(steps, 30000);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(order, expected);
}

} // namespace
