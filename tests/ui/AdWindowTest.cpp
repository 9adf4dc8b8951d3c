#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "host/HostSession.h"
#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tools/service/ReferenceService.h"
#include "ui/controls/ViewMessages.h"

namespace {

using Step = ScriptedMainWindow::Step;

constexpr int kAdvertisedRow = 2; // "家具"
constexpr int kPlainRow = 3;      // "Doors"
constexpr int kEmptyRow = 4;      // "空图库"
constexpr char16_t kAdName[] = u"家具广告";
constexpr char kTarget[] = "https://example.invalid/家具";

std::filesystem::path Data() {
    return base::DataFolder();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The thumbnail list of the window, to press on it as the pointer does.
CDWGListView& List(ScriptedMainWindow& w) {
    return const_cast<GalleryPane&>(w.Gallery()).Thumbnails();
}

void Press(CDWGListView& list, std::uint32_t down, int index) {
    const platform::Rect icon = list.IconRect(index);
    const platform::LParam at =
        platform::PackPoint({(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2});
    list.WindowProc(down, 0, at);
    list.WindowProc(platform::kMsgLButtonUp, 0, at);
}

platform::Image Render(platform::Window& window) {
    const platform::Rect client = window.ClientRect();
    platform::Image image;
    image.Create({client.Width(), client.Height()}, platform::Rgb(255, 0, 255));
    platform::Canvas canvas(image);
    window.WindowProc(platform::kMsgPaint, 0, platform::LParam(&canvas));
    return image;
}

// How many pixels of r in image have exactly the colour c.
int CountColour(const platform::Image& image, const platform::Rect& r, platform::Color c) {
    int count = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.Height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, image.Width()); ++x) {
            const platform::Color p = image.Pixel(x, y);
            count += p.r == c.r && p.g == c.g && p.b == c.b ? 1 : 0;
        }
    return count;
}

bool RowShown(ScriptedMainWindow& w, int row) {
    return w.View().SelectedRow() == row && !w.View().SwitchPending();
}

// The window against the reference service in this process, whose advertisement table names the
// local gallery "家具" (two blocks) and "空图库", which has no blocks on disk; "Doors" has no
// advertisement.
class AdWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(m_service.Start(), 0);
        m_service.SetAds({
            {.gallery = "家具", .name = base::Utf16ToUtf8(kAdName), .ver = "1", .target = kTarget},
            {.gallery = "空图库", .name = "空", .ver = "1", .target = kTarget},
        });
        base::AppSettings().SetString("Rate", u"1");
        base::AppSettings().SetString("ServiceRoot", base::Utf8ToUtf16(m_service.BaseUrl()));
        std::filesystem::remove_all(Data());
        WriteText(Data() / "家具/椅子/A.dwg", "A");
        WriteText(Data() / "家具/椅子/B.dwg", "B");
        WriteText(Data() / "Doors/门/D.dwg", "D");
        WriteText(Data() / "Show.xml",
                  "<root><item>家具</item><item>Doors</item><item>空图库</item></root>");
    }
    void TearDown() override {
        base::AppSettings().SetString("Rate", u"-1");
        std::filesystem::remove_all(Data());
    }

    service::ReferenceService m_service;
};

TEST_F(AdWindowTest, AnAdvertisedGalleryShowsTheTileFirstAndAClickAsksForItsTarget) {
    std::vector<std::u16string> opened;
    int items = 0;
    bool slotZeroEmpty = false;
    bool answered = false;
    AdTile tile;
    std::u16string label;
    int pictureInCell = 0;
    std::vector<std::u16string> openedWithoutHost;
    bool openedByPane = false;
    bool secondItemOpens = true;
    int emptyItems = -1;
    bool emptyTile = true;
    int plainItems = 0;
    bool plainTile = true;
    std::string saved;

    std::vector<Step> steps;
    steps.push_back(
        {"advertisements fetched",
         [](ScriptedMainWindow& w) { return w.IsLoaded() && w.Ads().IsAdvertised(u"家具"); },
         [&](ScriptedMainWindow& w) {
             w.Ads().SetLinkOpener([&](std::u16string_view address) {
                 opened.emplace_back(address);
                 return true;
             });
             w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, kAdvertisedRow);
         }});
    steps.push_back(
        {"gallery shown", [](ScriptedMainWindow& w) { return RowShown(w, kAdvertisedRow); },
         [&](ScriptedMainWindow& w) {
             items = w.Gallery().ItemCount();
             slotZeroEmpty = w.Gallery().ShownNode(0) == nullptr;
             answered = w.Ads().GetAdItem(tile);
             CDWGListView& list = List(w);
             label = list.LabelOf(0);
             const platform::Image shot = Render(list);
             if (const char* folder = std::getenv("VELMORA_SHOT_DIR"))
                 shot.SavePng(std::filesystem::path(folder) / "ad-tile.png");
             // The picture's band colour, stretched over the cell of item 0.
             if (!tile.picture.IsNull())
                 pictureInCell = CountColour(
                     shot, list.IconRect(0),
                     tile.picture.Pixel(tile.picture.Width() / 2, tile.picture.Height() - 2));
             // Without a live host window neither gesture opens anything.
             Press(list, platform::kMsgLButtonDown, 0);
             Press(list, platform::kMsgLButtonDblClk, 0);
         }});
    steps.push_back({"gestures handled", nullptr,
                     [&](ScriptedMainWindow& w) {
                         openedWithoutHost = opened;
                         openedByPane = w.Ads().Open(0);
                         secondItemOpens = w.Ads().Open(1);
                         w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, kEmptyRow);
                     }});
    steps.push_back({"advertised gallery without blocks shown",
                     [](ScriptedMainWindow& w) { return RowShown(w, kEmptyRow); },
                     [&](ScriptedMainWindow& w) {
                         emptyItems = w.Gallery().ItemCount();
                         AdTile none;
                         emptyTile = w.Ads().GetAdItem(none) || w.Ads().IsAdTile(0);
                         w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, kPlainRow);
                     }});
    steps.push_back({"plain gallery shown",
                     [](ScriptedMainWindow& w) { return RowShown(w, kPlainRow); },
                     [&](ScriptedMainWindow& w) {
                         plainItems = w.Gallery().ItemCount();
                         AdTile none;
                         plainTile = w.Ads().GetAdItem(none) || w.Ads().IsAdTile(0);
                         // A known host window: the close button then saves the advertisements.
                         w.Host()->SetHostWindow(0x7fff0001);
                         w.Post(platform::kMsgCommand, platform::MakeCommandParam(1000, 0));
                     }});
    steps.push_back(
        {"saved",
         [](ScriptedMainWindow&) { return std::filesystem::exists(Data() / "ad" / "ad.xml"); },
         [&](ScriptedMainWindow&) { saved = ReadText(Data() / "ad" / "ad.xml"); }});
    ScriptedMainWindow window(steps, 20000);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;

    EXPECT_EQ(items, 3) << "the tile and two blocks";
    EXPECT_TRUE(slotZeroEmpty);
    EXPECT_TRUE(answered);
    EXPECT_EQ(tile.name, kAdName);
    EXPECT_EQ(label, kAdName);
    ASSERT_FALSE(tile.picture.IsNull());
    EXPECT_GT(pictureInCell, 200) << "the picture fills the cell of item 0";

    EXPECT_TRUE(openedWithoutHost.empty());
    EXPECT_TRUE(openedByPane);
    EXPECT_FALSE(secondItemOpens);
    EXPECT_EQ(opened, std::vector<std::u16string>{base::Utf8ToUtf16(kTarget)});

    EXPECT_EQ(emptyItems, 0) << "a gallery without blocks shows no tile";
    EXPECT_FALSE(emptyTile);
    EXPECT_EQ(plainItems, 1);
    EXPECT_FALSE(plainTile);
    EXPECT_NE(saved.find(">家具</item>\r"), std::string::npos) << saved;
}

} // namespace
