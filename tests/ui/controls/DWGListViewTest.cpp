#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/Scale.h"
#include "platform/PictureImage.h"
#include "preview/DwgPreview.h"
#include "preview/Thumbnail.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SampleDrawings.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CDWGListView.h"
#include "ui/controls/ViewMessages.h"

using controlstest::At;
using controlstest::Message;
using controlstest::Near;
using controlstest::Recorder;
using controlstest::Render;
using controlstest::SamePixels;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kView = ui::kMsgViewEvent;
constexpr std::uint32_t kFavorites = ui::kMsgFavoritesEvent;

// Paints the list as the window system would and waits until its workers have read the cells of
// the screen and the list has taken them in.
void PaintAndRead(CDWGListView& list) {
    Render(list);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !list.ReadingCells(); }));
}

// Item 0 a drawing with a preview, 1 a file still missing, 2 a file that is no drawing, 3 a
// drawing without a preview; the list is 617 x 343 as in the main window (4 columns).
struct ListFixture : testing::Test {
    Recorder parent{{kView, kFavorites}};
    CDWGListView list;
    fs::path folder;
    std::vector<fs::path> paths;

    void SetUp() override {
        folder = testsupport::FreshFolder("dwglist");
        ASSERT_TRUE(testsupport::WriteSampleDrawing(folder / "门窗.dwg", 0));
        std::ofstream(folder / "notes.dwg") << "not a drawing";
        ASSERT_TRUE(testsupport::WriteDrawingWithoutPreview(folder / "PolyLine2D.dwg"));
        paths = {folder / "门窗.dwg", folder / "missing.dwg", folder / "notes.dwg",
                 folder / "PolyLine2D.dwg"};
        ASSERT_TRUE(parent.Open({800, 500}, Recorder::Shown::No));
        ASSERT_TRUE(list.Create(&parent, {133, 72, 750, 415}, 2213));
        list.SetPaths(paths);
    }

    // Paints the list, lets it read its cells, then collects what it posted.
    std::vector<Message> Paint() {
        PaintAndRead(list);
        return parent.Drain();
    }
    platform::Point IconCentre(int item) {
        platform::Rect r = list.IconRect(item);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    platform::Point LabelCentre(int item) {
        platform::Rect r = list.LabelRect(item);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::vector<Message> Do(std::uint32_t msg, platform::Point p) {
        list.WindowProc(msg, 0, At(p.x, p.y));
        list.WindowProc(msg == platform::kMsgRButtonDown ? platform::kMsgRButtonUp
                                                         : platform::kMsgLButtonUp,
                        0, At(p.x, p.y));
        return parent.Drain();
    }
};

TEST_F(ListFixture, GesturesPostTheirNoticesToTheParent) {
    EXPECT_EQ(Paint(), (std::vector<Message>{{kFavorites, 0, 1}})) << "the missing file";
    // clang-format off
    struct Case {
        const char* what;
        std::uint32_t msg;
        platform::Point at;
        std::vector<Message> posted;
    } cases[] = {
        {"press on a picture", platform::kMsgLButtonDown, IconCentre(2), {{kView, 1, 2}, {kView, 22, 2}}},
        {"press on empty space", platform::kMsgLButtonDown, {600, 300}, {}},
        {"double click on the picture", platform::kMsgLButtonDblClk, IconCentre(0), {{kView, 3, 0}}},
        {"double click on the label", platform::kMsgLButtonDblClk, LabelCentre(0), {{kView, 4, 0}}},
        {"double click on empty space", platform::kMsgLButtonDblClk, {600, 300}, {}},
        {"right press once the preview was read", platform::kMsgRButtonDown, IconCentre(0), {{kFavorites, 8, 0}}},
        {"right press on a missing file", platform::kMsgRButtonDown, IconCentre(1), {}},
        {"right press on a file without a preview", platform::kMsgRButtonDown, IconCentre(2), {}},
        {"right press on a drawing without a preview", platform::kMsgRButtonDown, IconCentre(3), {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Do(c.msg, c.at), c.posted) << c.what;
    // Enter activates the selected item as a double click on its picture does.
    list.SetSelectedItem(2);
    parent.Drain();
    list.ActivateSelected();
    EXPECT_EQ(parent.Drain(), (std::vector<Message>{{kView, 3, 2}}));
}

TEST_F(ListFixture, AMissingFileIsReportedOnEachDisplayAndPickedUpOnceItArrives) {
    std::vector<Message> missing{{kFavorites, 0, 1}};
    EXPECT_EQ(Paint(), missing);
    EXPECT_EQ(Paint(), missing) << "each display asks again";
    EXPECT_EQ(list.Model().PreviewFlag(1), 0);

    ASSERT_TRUE(testsupport::WriteSampleDrawing(paths[1], 1));
    platform::PostMessage(list.Handle(), ui::kMsgRedrawItem, 1, 1);
    parent.Drain();
    EXPECT_EQ(Paint(), std::vector<Message>{});
    EXPECT_EQ(list.Model().PreviewFlag(1), 1) << "rebuilt from the downloaded drawing";
    EXPECT_EQ(Do(platform::kMsgRButtonDown, IconCentre(1)),
              (std::vector<Message>{{kFavorites, 8, 1}}));
}

TEST_F(ListFixture, CellsAreFramedThumbnailsAndDefaultsShareOnePicture) {
    Paint();
    const platform::Image& own = list.GetImage(0);
    ASSERT_EQ(own.Size(), (platform::Size{132, 80}));
    EXPECT_TRUE(Near(own.Pixel(0, 0), platform::Rgb(41, 117, 230))) << "list frame colour";
    EXPECT_TRUE(Near(own.Pixel(2, 2), platform::Rgb(0, 0, 0))) << "a light drawing on black";
    EXPECT_EQ(list.GetImage(1).Size(), (platform::Size{132, 80}));
    EXPECT_EQ(list.Model().PreviewFlag(0), 1);
    EXPECT_EQ(list.Model().PreviewFlag(2), 0);
    EXPECT_EQ(list.Model().PreviewFlag(3), 0);
    EXPECT_EQ(list.Model().ResidentCells(), 1u) << "default cells are not kept one by one";
}

TEST_F(ListFixture, LabelsAreTheFittedFileTitles) {
    EXPECT_EQ(list.LabelOf(0), u"门窗");
    EXPECT_EQ(list.LabelOf(3), u"PolyLine2D");
    EXPECT_EQ(list.LabelOf(4), u"");
    struct Ad : AdSource {
        bool GetAdItem(AdTile& tile) override {
            tile.name = u"一个很长很长很长很长很长很长很长很长的广告名字";
            return true;
        }
    } ad;
    list.SetAdSource(&ad);
    EXPECT_EQ(list.LabelOf(0), u"一个很长很长很长很长很长很长很长很长的广告名字") << "not fitted";
    EXPECT_EQ(list.LabelOf(3), u"PolyLine2D");
}

TEST_F(ListFixture, ANewGenerationStartsBlankAndAnEmptyOneShowsNothing) {
    Paint();
    list.SetSelectedItem(0);
    list.SetPaths(paths);
    EXPECT_EQ(list.Model().PreviewFlag(0), 0);
    EXPECT_EQ(list.SelectedItem(), -1);
    EXPECT_TRUE(list.GetImage(0).IsNull());
    list.SetPaths({});
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.ImageCount(), 0);
    EXPECT_EQ(Paint(), std::vector<Message>{});
    EXPECT_EQ(Do(platform::kMsgLButtonDown, {20, 20}), std::vector<Message>{});
}

TEST_F(ListFixture, TheSelectedItemGetsABarUnderABlueBoldLabel) {
    list.SetSelectedItem(0);
    platform::Image image = Render(list);
    platform::Rect label = list.LabelRect(0);
    EXPECT_TRUE(Near(image.Pixel(label.left + 2, label.bottom + 1), platform::Rgb(41, 117, 230)));
    EXPECT_TRUE(Near(image.Pixel(label.left + 2, label.top + 1), platform::Rgb(255, 255, 255)))
        << "the label rectangle is white, not the platform's highlight";
    auto blueText = [](platform::Color c) { return c.b > 150 && c.r < 150; };
    EXPECT_GT(controlstest::CountPixels(image, label, blueText), 10);
}

// A long list scrolled end to end, screen by screen, at a rate: the list keeps the cells of four
// screens (20 cells each: 5 rows, the 3 on show and one above and below, of 4 columns at every
// rate), but no more than 32 MB of them, so 4 MB at Rate 1 and 49 cells of 528 x 320 at Rate 4,
// however long the list. The cells on show are always there, the first ones are released on the
// way down and built again on the way back.
struct EvictionCase {
    const char* rate;
    int items;
    std::size_t limit;
    std::size_t budget; // SetCellBudget's bytes; 0 for the list's own
};
void PrintTo(const EvictionCase& c, std::ostream* out) {
    *out << "Rate " << c.rate << ", " << c.items << " items";
    if (c.budget)
        *out << ", budget " << c.budget << " bytes";
}

class CellEvictionTest : public testing::TestWithParam<EvictionCase> {
protected:
    void TearDown() override { base::SetScale({}); }
};

TEST_P(CellEvictionTest, KeepsAFewScreensOfCellsHoweverLongTheList) {
    const EvictionCase& c = GetParam();
    base::SetScale(base::ChooseScale(c.rate, 1920, 1080));
    const fs::path folder = testsupport::FreshFolder("dwglist-eviction");
    ASSERT_TRUE(testsupport::WriteSampleDrawing(folder / "block.dwg", 0));
    const auto px = [](int units) { return base::Px(float(units)); };
    Recorder parent{{kView, kFavorites}};
    ASSERT_TRUE(parent.Open({px(800), px(500)}, Recorder::Shown::No));
    CDWGListView list;
    ASSERT_TRUE(list.Create(&parent, {px(133), px(72), px(750), px(415)}, 2213));
    if (c.budget)
        list.SetCellBudget(c.budget);
    list.SetPaths(std::vector<fs::path>(std::size_t(c.items), folder / "block.dwg"));
    EXPECT_EQ(list.ResidentLimit(), c.limit);

    const platform::Size cell{px(preview::kCellWidthUnits), px(preview::kCellHeightUnits)};
    const std::optional<preview::Picture> read =
        preview::ReadDwgThumbnail(folder / "block.dwg", 0, 0, base::ScaleFactor());
    ASSERT_TRUE(read);
    const platform::Image own = platform::ImageFromPicture(*read);
    std::size_t mostKept = 0;
    // Each item's pixels are compared the first time it shows; after that its own cell is told
    // from the default one (of the same size) by its flag.
    std::vector<bool> compared(std::size_t(c.items), false);
    for (int pos = 0;; pos += list.ClientRect().Height()) {
        list.SetScrollPos(pos);
        PaintAndRead(list);
        mostKept = std::max(mostKept, list.Model().ResidentCells());
        for (int item = 0; item < c.items; ++item) {
            const platform::Rect place = list.ItemRect(item);
            if (place.bottom <= 0 || place.top >= list.ClientRect().bottom)
                continue;
            ASSERT_EQ(list.GetImage(item).Size(), cell) << "item " << item << " on show";
            ASSERT_EQ(list.Model().PreviewFlag(item), 1) << "item " << item << " on show";
            if (!compared[std::size_t(item)])
                ASSERT_TRUE(SamePixels(list.GetImage(item), own)) << "item " << item;
            compared[std::size_t(item)] = true;
        }
        if (list.ScrollPos() >= list.MaxScroll())
            break;
    }
    EXPECT_EQ(mostKept, std::min(std::size_t(c.items), c.limit));
    EXPECT_EQ(list.GetImage(0).IsNull(), std::size_t(c.items) > c.limit)
        << "the first cell goes once the limit is reached";

    list.SetScrollPos(0);
    PaintAndRead(list);
    EXPECT_TRUE(SamePixels(list.GetImage(0), own)) << "built again when it shows again";
    EXPECT_EQ(list.Model().PreviewFlag(0), 1);
    EXPECT_LE(list.Model().ResidentCells(), c.limit);
}

INSTANTIATE_TEST_SUITE_P(
    RatesAndLengths, CellEvictionTest,
    testing::Values(EvictionCase{"1", 60, 80, 0}, EvictionCase{"1", 400, 80, 0},
                    EvictionCase{"4", 60, 49, 0}, EvictionCase{"4", 160, 49, 0},
                    // A budget below two screens still keeps the cells on show and the next.
                    EvictionCase{"1", 200, 40, 1},
                    EvictionCase{"1", 200, 100, 100 * 132 * 80 * 4}));

} // namespace
