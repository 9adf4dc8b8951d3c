#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/TextConvert.h"
#include "host/HostSession.h"
#include "platform/Messages.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tools/service/ReferenceService.h"
#include "ui/controls/ViewMessages.h"

namespace {

using Step = ScriptedMainWindow::Step;

constexpr int kAdvertisedRow = 2;  // "家具": its advertisement links to an https page
constexpr int kLocalTargetRow = 3; // "Doors": its advertisement links to a local file
constexpr char kTarget[] = "https://example.invalid/家具?from=velmora";

std::filesystem::path Data() {
    return base::DataFolder();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void Press(ScriptedMainWindow& w, std::uint32_t down, int index) {
    CDWGListView& list = const_cast<GalleryPane&>(w.Gallery()).Thumbnails();
    const platform::Rect icon = list.IconRect(index);
    const platform::LParam at =
        platform::PackPoint({(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2});
    list.WindowProc(down, 0, at);
    list.WindowProc(platform::kMsgLButtonUp, 0, at);
}

bool RowShown(ScriptedMainWindow& w, int row) {
    return w.View().SelectedRow() == row && !w.View().SwitchPending() &&
           w.Gallery().ItemCount() > 0;
}

// On a private X server the window's own X window stands for a live host window, so a press on
// the advertisement tile goes all the way to the program for links, here a recording stand-in.
TEST(AdWindowX11Test, APressOrDoubleClickOnTheTileOpensItsTargetOnlyForAWebAddress) {
    service::ReferenceService service;
    ASSERT_GT(service.Start(), 0);
    service.SetAds({
        {.gallery = "家具", .name = "家具广告", .ver = "1", .target = kTarget},
        {.gallery = "Doors", .name = "门", .ver = "1", .target = "file:///etc/passwd"},
    });
    base::AppSettings().SetString("Rate", u"1");
    base::AppSettings().SetString("ServiceRoot", base::Utf8ToUtf16(service.BaseUrl()));
    std::filesystem::remove_all(Data());
    WriteText(Data() / "家具/椅子/A.dwg", "A");
    WriteText(Data() / "家具/椅子/B.dwg", "B");
    WriteText(Data() / "Doors/门/D.dwg", "D");
    WriteText(Data() / "Show.xml", "<root><item>家具</item><item>Doors</item></root>");

    std::vector<std::u16string> opened;
    std::vector<size_t> counts;
    auto count = [&](ScriptedMainWindow&) { counts.push_back(opened.size()); };
    std::vector<Step> steps;
    steps.push_back(
        {"advertisements fetched",
         [](ScriptedMainWindow& w) { return w.IsLoaded() && w.Ads().IsAdvertised(u"Doors"); },
         [&](ScriptedMainWindow& w) {
             w.Ads().SetLinkOpener([&](std::u16string_view address) {
                 opened.emplace_back(address);
                 return true;
             });
             w.Host()->SetHostWindow(w.Handle());
             w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, kAdvertisedRow);
         }});
    steps.push_back({"advertised gallery shown",
                     [](ScriptedMainWindow& w) { return RowShown(w, kAdvertisedRow); },
                     [](ScriptedMainWindow& w) { Press(w, platform::kMsgLButtonDown, 0); }});
    steps.push_back({"pressed", nullptr, [&](ScriptedMainWindow& w) {
                         count(w);
                         Press(w, platform::kMsgLButtonDblClk, 0);
                     }});
    steps.push_back({"double-clicked", nullptr, [&](ScriptedMainWindow& w) {
                         count(w);
                         Press(w, platform::kMsgLButtonDown, 1);
                     }});
    steps.push_back({"block pressed", nullptr,
                     [&](ScriptedMainWindow& w) {
                         count(w);
                         w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, kLocalTargetRow);
                     }});
    steps.push_back({"gallery with a local target shown",
                     [](ScriptedMainWindow& w) { return RowShown(w, kLocalTargetRow); },
                     [](ScriptedMainWindow& w) {
                         Press(w, platform::kMsgLButtonDown, 0);
                         Press(w, platform::kMsgLButtonDblClk, 0);
                     }});
    steps.push_back({"local target pressed", nullptr, count});
    ScriptedMainWindow window(steps, 20000);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;

    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2, 2}));
    EXPECT_EQ(opened, (std::vector<std::u16string>(2, base::Utf8ToUtf16(kTarget))));
    base::AppSettings().SetString("Rate", u"-1");
    std::filesystem::remove_all(Data());
}

} // namespace
