#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "preview/Picture.h"
#include "tests/support/PixelChecks.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/SearchRowPainter.h"
#include "ui/controls/SharedResources.h"
#include "ui/skin/SkinFiles.h"

using controlstest::CountPixels;
using controlstest::Near;
using platform::Color;
using platform::Image;
using platform::Rect;
using platform::Rgb;

using testsupport::Bluish;
using testsupport::Bounds;

namespace {

constexpr Color kUntouched = Rgb(255, 0, 255);
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlue = Rgb(41, 117, 230);
constexpr Color kGreyOutline = Rgb(153, 153, 153);
constexpr Color kButtonFill = Rgb(242, 243, 245);
constexpr Color kHoverFill = Rgb(206, 232, 254);
constexpr Color kTrack = Rgb(193, 193, 193);
constexpr Color kCellFrame = Rgb(212, 211, 211);

// Dark or grey text ink: neutral and clearly darker than the light fills.
bool NeutralInk(Color c) {
    return std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 10 && c.r < 200;
}

// A drawing's preview: black lines on white, as the files carry it.
preview::Picture Drawing() {
    preview::Picture picture = preview::Picture::Filled(200, 120, 0xFFFFFFFFu);
    for (int x = 20; x < 180; ++x) {
        picture.At(x, 20) = 0xFF000000u;
        picture.At(x, 100) = 0xFF000000u;
    }
    for (int y = 20; y <= 100; ++y) {
        picture.At(20, y) = 0xFF000000u;
        picture.At(179, y) = 0xFF000000u;
    }
    return picture;
}

// The row painter at a "Rate", with the shared fonts made for it and the skin's sprite sheet.
struct SearchRowPainterTest : testing::Test {
    Image sheet;

    void UseScale(const char16_t* rate) {
        base::AppSettings().SetString("Rate", rate);
        ui::ComputeScale(1024, 768);
        sheet = {};
        sheet.Load(base::ModuleFolder() / skin::kSkinFolderName /
                   skin::SpriteSheetFileName(base::CurrentScale().suffix));
    }
    void SetUp() override { UseScale(u"1"); }
    void TearDown() override {
        base::AppSettings().SetString("Rate", u"-1");
        ui::ComputeScale(1024, 768);
    }

    static int Px(int units) { return base::Px(float(units)); }

    ui::SearchRowLook Look(int status) const {
        ui::SearchRowLook look;
        look.name = u"Door.DWG";
        look.gallery = u"建筑门窗";
        look.category = u"门..平开门";
        look.status = status;
        look.sprites = &sheet;
        return look;
    }

    // One row painted on an untouched picture, the row at (0, 0).
    static Image PaintOne(const ui::SearchRowLook& look, int width = 740) {
        Image image;
        image.Create({Px(width), Px(61)}, kUntouched);
        platform::Canvas canvas(image);
        ui::PaintSearchRow(canvas, {0, 0, Px(width), Px(61)}, look);
        return image;
    }

    static int TextWidth(std::u16string_view text) {
        Image scratch;
        scratch.Create({8, 8});
        platform::Canvas canvas(scratch);
        canvas.SetFont(ui::FontNormal());
        return canvas.MeasureText(text).cx;
    }
};

TEST_F(SearchRowPainterTest, ButtonsShowTheirHoverColoursOnlyOnTheHoverButton) {
    // clang-format off
    struct Case {
        const char* what;
        int status;
        int hoverButton;
        std::optional<bool> firstHovered;  // nullopt: no first button
        std::optional<bool> secondHovered;
    } cases[] = {
        {"installed, nothing hovered",   0, 0, false, false},
        {"installed, 收藏 hovered",      0, 1, true,  false},
        {"installed, 使用 hovered",      0, 2, false, true},
        {"fetched, 收藏 hovered",        4, 1, true,  false},
        {"collected",                    1, 0, std::nullopt, false},
        {"collected, first area hovered", 1, 1, std::nullopt, false},
        {"collected, 使用 hovered",      5, 2, std::nullopt, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::SearchRowLook look = Look(c.status);
        look.hoverButton = c.hoverButton;
        const Image image = PaintOne(look);
        auto checkButton = [&image](int left, std::optional<bool> hovered) {
            const Color outline = image.Pixel(left, 17);
            const Color fill = image.Pixel(left + 3, 20);
            if (!hovered) {
                EXPECT_EQ(outline, kWhite) << "no button at " << left;
                EXPECT_EQ(fill, kWhite) << "no button at " << left;
                return;
            }
            EXPECT_EQ(outline, *hovered ? kBlue : kGreyOutline) << left;
            EXPECT_EQ(image.Pixel(left + 59, 40), *hovered ? kBlue : kGreyOutline) << left;
            EXPECT_EQ(fill, *hovered ? kHoverFill : kButtonFill) << left;
            // The centred label: ink of the outline's colour inside, around the middle.
            const Rect inside{left + 2, 19, left + 58, 39};
            const auto ink = Bounds(image, inside, [&](Color p) {
                return *hovered ? Bluish(p) && p != kHoverFill : NeutralInk(p);
            });
            ASSERT_TRUE(ink) << "label at " << left;
            EXPECT_NEAR((ink->left + ink->right) / 2, left + 30, 3) << "centred at " << left;
        };
        checkButton(570, c.firstHovered);
        checkButton(640, c.secondHovered);
    }
}

TEST_F(SearchRowPainterTest, BackgroundThumbnailNameAndPlace) {
    preview::Picture drawing = Drawing();
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        ui::SearchRowLook look = Look(1);
        look.selected = selected;
        look.mark = u"门";
        look.thumbnail = &drawing;
        const Image image = PaintOne(look);
        // Below the thumbnail the background lies 5 in from either end.
        const Color fill = selected ? kButtonFill : kWhite;
        EXPECT_EQ(image.Pixel(4, 60), kUntouched);
        EXPECT_EQ(image.Pixel(5, 60), fill);
        EXPECT_EQ(image.Pixel(734, 60), fill);
        EXPECT_EQ(image.Pixel(735, 60), kUntouched);
        // The 90 x 60 cell: grey frame, the drawing light on black.
        EXPECT_EQ(image.Pixel(0, 0), kCellFrame);
        EXPECT_EQ(image.Pixel(89, 59), kCellFrame);
        EXPECT_EQ(image.Pixel(90, 30), fill);
        EXPECT_EQ(image.Pixel(45, 30), Rgb(0, 0, 0));
        EXPECT_GT(CountPixels(image, {1, 1, 89, 59}, [](Color p) { return p.r > 128; }), 50);
    }
    // Without a preview the default thumbnail fills the same framed cell.
    const Image fallback = PaintOne(Look(1));
    EXPECT_EQ(fallback.Pixel(0, 0), kCellFrame);
    EXPECT_EQ(fallback.Pixel(89, 59), kCellFrame);
}

TEST_F(SearchRowPainterTest, NameLosesItsExtensionAndBothLinesMarkTheSearchText) {
    ui::SearchRowLook look = Look(0);
    look.mark = u"oo";
    const Image image = PaintOne(look);
    const Rect name{100, 10, 420, 30};
    const auto ink = Bounds(image, name, [](Color p) { return p != kWhite; });
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->right, 100 + TextWidth(u"Door"), 3) << "drawn as Door";
    EXPECT_GT(CountPixels(image, name, Bluish), 10) << "the marked oo";
    EXPECT_EQ(CountPixels(image, {100, 30, 420, 50}, Bluish), 0) << "no oo in the place";

    look.mark = u"平开";
    const Image place = PaintOne(look);
    const Rect placeLine{100, 30, 420, 50};
    const auto placeInk = Bounds(place, placeLine, [](Color p) { return p != kWhite; });
    ASSERT_TRUE(placeInk);
    EXPECT_NEAR(placeInk->right, 100 + TextWidth(u"建筑门窗>平开门"), 3) << "the category after ..";
    EXPECT_GT(CountPixels(place, placeLine, Bluish), 10);
    EXPECT_GT(CountPixels(place, placeLine, NeutralInk), 10);
    EXPECT_EQ(CountPixels(place, name, Bluish), 0);
}

TEST_F(SearchRowPainterTest, DownloadStatesShowTheirTextBarOrButton) {
    // A download the user asked for: the text and the bar, filled from the left.
    // clang-format off
    struct Case {
        int percent;
        int filled; // pixels of the 91-pixel bar
    } cases[] = {{3, 8}, {50, 45}, {100, 91}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        ui::SearchRowLook look = Look(2);
        look.progress = c.percent;
        const Image image = PaintOne(look);
        const int y = 28;
        EXPECT_EQ(image.Pixel(589 + c.filled / 2, y), kBlue);
        EXPECT_EQ(image.Pixel(589 + c.filled - 2, y), kBlue);
        if (c.filled < 91)
            EXPECT_EQ(image.Pixel(589 + c.filled + 2, y), kTrack);
        EXPECT_EQ(image.Pixel(680, y), kWhite) << "the bar ends at 680";
        EXPECT_EQ(image.Pixel(620, 17), kWhite) << "no button";
        // Whole, before the bar, starting at 539 unless the font is wider than its place.
        const auto text = Bounds(image, {400, 18, 589, 38}, NeutralInk);
        ASSERT_TRUE(text);
        const int width = TextWidth(u"正在下载");
        EXPECT_NEAR(text->left, std::min(539, 589 - width), 3);
        EXPECT_GE(text->Width(), width - 4) << "正在下载 shows whole";
    }

    // A background download: only "使用", moved left to 620.
    ui::SearchRowLook prefetch = Look(2);
    prefetch.prefetch = true;
    prefetch.hoverButton = 2;
    const Image button = PaintOne(prefetch);
    EXPECT_EQ(button.Pixel(620, 17), kBlue);
    EXPECT_EQ(button.Pixel(679, 40), kBlue);
    EXPECT_EQ(button.Pixel(699, 40), kWhite);
    EXPECT_EQ(CountPixels(button, {589, 24, 619, 32}, [](Color p) { return p == kTrack; }), 0);
}

TEST_F(SearchRowPainterTest, AFailedDownloadShowsTheWarningAndItsText) {
    ASSERT_FALSE(sheet.IsNull()) << "the skin's sprite sheet";
    const Image image = PaintOne(Look(3));
    const Rect warning{555, 24, 569, 38};
    EXPECT_GT(CountPixels(image, warning, [](Color p) { return p.r > 150 && p.g < 110; }), 20)
        << "the red disc";
    const auto ink = Bounds(image, {573, 20, image.Width(), 40}, NeutralInk);
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->right - 573, TextWidth(u"下载失败，检查网络"), 4);
    EXPECT_EQ(CountPixels(image, {539, 17, 555, 41}, [](Color p) { return p != kWhite; }), 0);
    EXPECT_EQ(image.Pixel(640, 17), kWhite) << "no button";
}

// Rows of every kind at two scales, written beside the test for a person to look at.
TEST_F(SearchRowPainterTest, RowsRenderAtOneAndTwo) {
    const std::filesystem::path folder = std::filesystem::current_path() / "search-rows";
    std::filesystem::create_directories(folder);
    preview::Picture drawing = Drawing();
    for (const char16_t* rate : {u"1", u"2"}) {
        UseScale(rate);
        ui::SearchRowLook looks[6] = {Look(0), Look(1), Look(2), Look(2), Look(3), Look(0)};
        looks[0].hoverButton = 1;
        looks[0].mark = u"Do";
        looks[0].thumbnail = &drawing;
        looks[1].selected = true;
        looks[1].name = u"双扇平开门立面.dwg";
        looks[1].mark = u"平开";
        looks[1].category = u"立面";
        looks[2].progress = 3;
        looks[3].prefetch = true;
        looks[3].hoverButton = 2;
        looks[5].name = u"A very long block name that runs far past its place in the row.dwg";
        const int width = Px(740);
        const int height = Px(61);
        Image image;
        image.Create({width, height * 6}, kUntouched);
        platform::Canvas canvas(image);
        for (int i = 0; i < 6; ++i)
            ui::PaintSearchRow(canvas, {0, i * height, width, (i + 1) * height}, looks[i]);
        EXPECT_EQ(CountPixels(image, {Px(5), 0, width - Px(5), image.Height()},
                              [](Color p) { return p == kUntouched; }),
                  0)
            << "every row is painted whole";
        const std::string file =
            "search-rows-x" + std::to_string(int(base::ScaleFactor())) + ".png";
        EXPECT_TRUE(image.SavePng(folder / file));
    }
}

} // namespace
