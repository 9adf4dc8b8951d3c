#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "tests/support/PixelChecks.h"
#include "ui/controls/Colors.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"
#include "ui/main/MainPainter.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SpriteCells.h"

using testsupport::Bluish;
using testsupport::Bounds;

namespace {

using platform::Color;
using platform::Image;
using platform::Rect;
using platform::Rgb;
using skin::SpriteId;

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlue = ui::colors::kAccentBlue;

// Every cell of this sheet is one flat colour of its own, so a pixel tells which cell was drawn
// there. The colours are far from white, grey and the accent blue.
Color CellColour(SpriteId id) {
    const int i = static_cast<int>(id);
    return Rgb(static_cast<std::uint8_t>(250 - 8 * i), static_cast<std::uint8_t>(30 + 8 * i), 0);
}

Image FlatCellSheet() {
    Image sheet;
    sheet.Create({base::SpritePx(skin::kSheetWidth), base::SpritePx(skin::kSheetHeight)},
                 Rgb(0, 0, 0));
    for (const skin::SpriteCell& cell : skin::kSpriteCells) {
        const Rect r = ui::SpriteSource(cell.id);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                sheet.SetPixel(x, y, CellColour(cell.id));
    }
    return sheet;
}

bool Near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
// Ink of a grey or dark text: neutral and clearly darker than white.
bool NeutralInk(Color c) {
    return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8 && c.r < 215;
}

template <class Pick> int Count(const Image& image, Rect r, Pick pick) {
    int count = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.Height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, image.Width()); ++x)
            count += pick(image.Pixel(x, y)) ? 1 : 0;
    return count;
}

// Both pictures agree pixel for pixel inside r.
bool SameArea(const Image& a, const Image& b, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// Rows top to bottom of both pictures agree pixel for pixel inside the window's frame.
bool SameRows(const Image& a, const Image& b, int top, int bottom) {
    return SameArea(a, b, {1, top, a.Width() - 1, bottom});
}

Rect Units(int left, int top, int right, int bottom) {
    return {base::Px(float(left)), base::Px(float(top)), base::Px(float(right)),
            base::Px(float(bottom))};
}

// The centre pixel of a size-unit picture placed at (x, y) units.
platform::Point PictureCentre(int x, int y, int size) {
    return {base::Px(float(x)) + base::Px(float(size)) / 2,
            base::Px(float(y)) + base::Px(float(size)) / 2};
}

// The width of text in font.
int TextWidth(const platform::Font& font, std::u16string_view text) {
    platform::Image scratch;
    scratch.Create({8, 8});
    platform::Canvas canvas(scratch);
    canvas.SetFont(font);
    return canvas.MeasureText(text).cx;
}

platform::Size Client() {
    return {base::Px(float(skin::kBackgroundWidth)), base::Px(float(skin::kBackgroundHeight))};
}

// The painting tests run at a chosen scale with the shared fonts made for it.
struct MainPainterTest : testing::Test {
    Image sheet;

    void UseScale(const char16_t* rate) {
        base::AppSettings().SetString("Rate", rate);
        ui::ComputeScale(1024, 768);
        sheet = FlatCellSheet();
    }
    void SetUp() override { UseScale(u"1"); }
    void TearDown() override {
        base::AppSettings().SetString("Rate", u"-1");
        ui::ComputeScale(1024, 768);
    }

    Image Paint(ui::MainPaintState state) {
        state.sprites = &sheet;
        Image image;
        image.Create(Client(), Rgb(255, 0, 255));
        platform::Canvas canvas(image);
        ui::PaintMain(canvas, Client(), state);
        return image;
    }

    // A white client with only text drawn as the painter is meant to draw it.
    static Image TextAlone(const platform::Font& font, Color colour, std::u16string_view text,
                           const Rect& rect, platform::TextFlags flags, Color background = kWhite) {
        Image image;
        image.Create(Client(), background);
        platform::Canvas canvas(image);
        canvas.SetFont(font);
        canvas.SetTextColor(colour);
        canvas.DrawText(text, rect, flags);
        return image;
    }
};

TEST_F(MainPainterTest, BarsAreTruncatedScaledHeightsAtOnePointFive) {
    UseScale(u"1.5");
    const Image image = Paint({});
    const int ch = Client().cy;
    const int x = 600; // clear of the title texts and the separator
    EXPECT_EQ(image.Pixel(x, 0), ui::colors::kFrameGrey);
    EXPECT_EQ(image.Pixel(x, 1), ui::colors::kBarFill);
    EXPECT_EQ(image.Pixel(x, 43), ui::colors::kBarFill) << "43 = trunc(29 x 1.5) rows from y 1";
    EXPECT_EQ(image.Pixel(x, 44), kWhite);
    EXPECT_EQ(image.Pixel(x, ch - 45), kWhite);
    EXPECT_EQ(image.Pixel(x, ch - 44), ui::colors::kBarFill) << "bottom bar starts 44 above";
    EXPECT_EQ(image.Pixel(x, ch - 2), ui::colors::kBarFill);
    EXPECT_EQ(image.Pixel(x, ch - 1), ui::colors::kFrameGrey);
}

TEST_F(MainPainterTest, EmptyListAreaShowsThePictureAndTextOfEachRowAndStatus) {
    const platform::TextFlags centred = platform::TextFlags::SingleLine |
                                        platform::TextFlags::VCenter | platform::TextFlags::Center |
                                        platform::TextFlags::NoClip;
    struct Case {
        int row;
        int status;
        std::optional<SpriteId> picture;
        std::u16string text;
    } cases[] = {
        {0, -1, SpriteId::RecentEmpty, u"最近使用为空"},
        {1, 0, SpriteId::SyncQuestion, u"本地收藏与云端不一致，是否同步替换云端数据？"},
        {1, 1, SpriteId::Loading, u"加载中，请稍候..."},
        {1, 2, SpriteId::Loading, u"同步中，请稍候..."},
        {1, 3, SpriteId::NetworkBroken, u"加载失败，请连接网络后重试"},
        {1, 4, SpriteId::NetworkBroken, u"同步失败，请连接网络后重试"},
        {1, -1, SpriteId::FavoritesEmpty, u"收藏为空"},
        {1, -2, std::nullopt, u""},
        {1, 5, std::nullopt, u""},
        {2, 3, SpriteId::NoBlocks, u"暂无图块"},
        {7, 0, SpriteId::NoBlocks, u"暂无图块"},
        {-1, 0, std::nullopt, u""},
    };
    for (const char16_t* rate : {u"1", u"1.5"}) {
        UseScale(rate);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << base::ScaleFactor() << " row " << c.row
                                            << " status " << c.status);
            ui::MainPaintState state;
            state.selectedRow = c.row;
            state.favoritesStatus = c.status;
            const Image image = Paint(state);
            const platform::Point at =
                c.row == 0 ? PictureCentre(353, 169, 70) : PictureCentre(352, 158, 70);
            if (c.picture)
                EXPECT_TRUE(Near(image.Pixel(at.x, at.y), CellColour(*c.picture)));
            else
                EXPECT_EQ(image.Pixel(at.x, at.y), kWhite);

            Rect rect = Units(352, 233, 422, 253);
            if (c.row == 0)
                rect = Units(322, 240, 454, 269);
            else if (c.row == 1)
                rect = {0, base::Px(228), Client().cx, base::Px(248)};
            const Image expected =
                TextAlone(ui::FontNormal(), ui::colors::kGreyText, c.text, rect, centred);
            EXPECT_TRUE(SameRows(image, expected, rect.top, rect.bottom));
        }
    }
}

TEST_F(MainPainterTest, FailedFavoritesTextIsCentredAcrossTheClientInItsBand) {
    UseScale(u"1.5");
    ui::MainPaintState state;
    state.selectedRow = 1;
    state.favoritesStatus = 3;
    const Image image = Paint(state);
    const auto ink = Bounds(image, {2, base::Px(200), Client().cx - 2, base::Px(300)}, NeutralInk);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->top, base::Px(228));
    EXPECT_LE(ink->bottom, base::Px(248));
    EXPECT_NEAR((ink->left + ink->right) / 2.0, Client().cx / 2.0, 3.0);
    platform::Image probe;
    probe.Create({1, 1});
    platform::Canvas measure(probe);
    measure.SetFont(ui::FontNormal());
    EXPECT_NEAR(ink->Width(), measure.MeasureText(u"加载失败，请连接网络后重试").cx, 4);
}

TEST_F(MainPainterTest, MarkedTextColoursOnlyTheMarkPiecesBlue) {
    struct Case {
        std::u16string text;
        std::u16string mark;
        std::vector<std::u16string> spans; // the drawn pieces, in order
    } cases[] = {
        {u"共12条结果", u"12", {u"共", u"12", u"条结果"}},
        {u"门门", u"门", {u"门", u"门"}},
        {u"木门窗", u"", {u"木门窗"}},
        {u"abcab", u"ab", {u"ab", u"c", u"ab"}},
    };
    for (const char16_t* rate : {u"1", u"2"}) {
        UseScale(rate);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << base::ScaleFactor());
            Image image;
            image.Create({400, 40}, kWhite);
            platform::Canvas canvas(image);
            canvas.SetFont(ui::FontNormal());
            ui::DrawMarkedText(canvas, {10, 5, 300, 35}, c.text, c.mark, ui::colors::kDarkText);
            int x = 10;
            for (const std::u16string& piece : c.spans) {
                const int w = canvas.MeasureText(piece).cx;
                // One pixel in from each side: a glyph may reach over a piece's edge by its
                // antialiasing.
                const Rect span{x + 1, 0, x + w - 1, 40};
                const bool marked = !c.mark.empty() && piece == c.mark;
                if (marked) {
                    EXPECT_GT(Count(image, span, Bluish), 3);
                    EXPECT_EQ(Count(image, span, NeutralInk), 0);
                } else {
                    EXPECT_EQ(Count(image, span, Bluish), 0);
                    EXPECT_GT(Count(image, span, NeutralInk), 3);
                }
                x += w;
            }
            EXPECT_EQ(Count(image, {x + 2, 0, 400, 40}, [](Color p) { return p != kWhite; }), 0)
                << "nothing after the last piece";
        }
    }
}

TEST_F(MainPainterTest, UpdateIconStaysTwentyUnitsLeftOfTheTextHoweverLongTheName) {
    for (const char16_t* rate : {u"1", u"1.5"}) {
        UseScale(rate);
        std::optional<int> shortIcon;
        for (const std::u16string name : {u"门窗", u"建筑装饰门窗标准图库"}) {
            SCOPED_TRACE(testing::Message() << base::ScaleFactor() << " " << name.size());
            ui::MainPaintState state;
            state.selectedRow = 3;
            state.thumbnailListShown = true;
            state.updateAvailable = true;
            state.selectedRowValid = true;
            state.selectedRowText = name;
            const Image image = Paint(state);
            const Rect band{2, base::Px(428), base::Px(696), base::Px(448)};
            const auto icon = Bounds(
                image, band, [](Color p) { return Near(p, CellColour(SpriteId::UpdateBadge)); });
            const auto text = Bounds(image, band, NeutralInk);
            ASSERT_TRUE(icon && text);
            EXPECT_EQ(icon->top, base::Px(430));
            EXPECT_EQ(icon->Width(), base::Px(16));
            // Right-aligned at 695 units: the text's measured width back from there. (Its last
            // glyph, a full-width comma, has its ink well left of its advance.)
            platform::Image probe;
            probe.Create({1, 1});
            platform::Canvas measure(probe);
            measure.SetFont(ui::FontNormal());
            const int w = measure.MeasureText(name + u"有新内容，").cx;
            EXPECT_LE(text->right, base::Px(695));
            EXPECT_NEAR(text->left, base::Px(695) - w, 3);
            // The icon starts 20 units before the measured text, whose first glyph may stand a
            // pixel or two inside its advance.
            EXPECT_NEAR(text->left - icon->left, 20.0 * base::ScaleFactor(), 3.0);
            if (!shortIcon)
                shortIcon = icon->left;
            else
                EXPECT_LT(icon->left, *shortIcon - base::Px(50)) << "pushed left by the name";
        }
    }
}

TEST_F(MainPainterTest, UpdateNoticeNeedsAValidRowOutsideTheSearchTab) {
    struct Case {
        bool searchTab;
        bool rowValid;
        bool shown;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        ui::MainPaintState state;
        state.searchTab = c.searchTab;
        state.updateAvailable = true;
        state.selectedRowValid = c.rowValid;
        state.selectedRowText = u"门窗";
        const Image image = Paint(state);
        const int icons = Count(image, Units(400, 428, 696, 448),
                                [](Color p) { return Near(p, CellColour(SpriteId::UpdateBadge)); });
        EXPECT_EQ(icons > 0, c.shown);
    }
}

TEST_F(MainPainterTest, SearchTabDrawsATwoPixelBlueOutlineAndItsIcon) {
    ui::MainPaintState state;
    state.searchTab = true;
    const Image image = Paint(state);
    struct Probe {
        int x, y;
        bool blue;
    } probes[] = {
        {12, 40, true},   {13, 41, true},   {14, 42, false},  {11, 50, false}, {300, 39, false},
        {300, 40, true},  {300, 41, true},  {300, 42, false}, {685, 63, true}, {684, 62, true},
        {683, 61, false}, {686, 50, false}, {300, 62, true},  {300, 63, true}, {300, 64, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(image.Pixel(p.x, p.y) == kBlue, p.blue);
    }
    const platform::Point icon = PictureCentre(19, 46, 14);
    EXPECT_TRUE(Near(image.Pixel(icon.x, icon.y), CellColour(SpriteId::SearchIcon)));
    EXPECT_EQ(Count(image, Units(13, 42, 106, 65),
                    [](Color p) { return p == ui::colors::kSearchEntryFill; }),
              0)
        << "no search entry in the search tab";
}

TEST_F(MainPainterTest, SearchTabWithoutResultsShowsItsStateAndWithResultsTheTip) {
    const platform::TextFlags centred = platform::TextFlags::SingleLine |
                                        platform::TextFlags::VCenter | platform::TextFlags::Center |
                                        platform::TextFlags::NoClip;
    struct Case {
        int searchState;
        bool ran;
        SpriteId picture;
        std::u16string text;
    } cases[] = {
        {0, false, SpriteId::SearchNoMatch, u"搜索图块"},
        {0, true, SpriteId::SearchNoMatch, u"未找到匹配的图块"},
        {1, true, SpriteId::Loading, u"图块加载中，请稍候"},
        {2, true, SpriteId::NetworkBroken, u"网络中断，请检查后重试"},
        {3, true, SpriteId::SearchNoMatch, u"未找到匹配的图块"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.searchState);
        ui::MainPaintState state;
        state.searchTab = true;
        state.searchState = c.searchState;
        state.searchRan = c.ran;
        const Image image = Paint(state);
        const platform::Point at = PictureCentre(354, 169, 70);
        EXPECT_TRUE(Near(image.Pixel(at.x, at.y), CellColour(c.picture)));
        const Rect rect = Units(280, 250, 495, 262);
        const Image expected =
            TextAlone(ui::FontNormal(), ui::colors::kGreyText, c.text, rect, centred);
        EXPECT_TRUE(SameRows(image, expected, rect.top - 4, rect.bottom + 4));
    }

    ui::MainPaintState state;
    state.searchTab = true;
    state.searchRan = true;
    state.resultCount = 12;
    Image image = Paint(state);
    const platform::Point at = PictureCentre(354, 169, 70);
    EXPECT_EQ(image.Pixel(at.x, at.y), kWhite) << "no picture with results";
    EXPECT_GT(Count(image, Units(510, 427, 745, 447), Bluish), 20) << "the tip";
    EXPECT_GT(Count(image, Units(10, 427, 160, 447), Bluish), 5) << "the count's number";
    EXPECT_GT(Count(image, Units(10, 427, 160, 447), NeutralInk), 5) << "the count's words";

    state.jobResult = 3;
    image = Paint(state);
    EXPECT_EQ(Count(image, Units(510, 427, 600, 447), Bluish), 0) << "a job result hides the tip";
}

TEST_F(MainPainterTest, StatusLineShowsTheJobResultInItsWording) {
    const auto line = platform::TextFlags::SingleLine | platform::TextFlags::VCenter;
    const auto right = line | platform::TextFlags::Right;
    const Rect running = Units(572, 428, 640, 448);
    const int frame = Client().cx - 1;
    struct Case {
        int result;
        bool pending;
        bool first;
        std::optional<SpriteId> icon;
        platform::Point iconAt;
        std::u16string text;
        int textLeft; // units: where the text starts when it fits before the frame
    };
    // clang-format off
    const Case cases[] = {
        {1, true,  true,  {},                {},         u"正在下载",             0},
        {1, true,  false, {},                {},         u"正在更新",             0},
        {1, false, true,  {},                {},         u"",                     0},
        {2, false, true,  SpriteId::Success, {676, 432}, u"下载完成",             696},
        {2, false, false, SpriteId::Success, {676, 432}, u"更新完成",             696},
        {3, false, true,  SpriteId::Warning, {607, 432}, u"下载失败，请检查网络", 625},
        {3, false, false, SpriteId::Warning, {607, 432}, u"更新失败，请检查网络", 625},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " first " << c.first);
        ui::MainPaintState state;
        state.thumbnailListShown = true;
        state.selectedRow = 2;
        state.jobResult = c.result;
        state.jobPending = c.pending;
        state.firstDownload = c.first;
        const Image image = Paint(state);
        // A result is read whole: one wider than the room before the frame moves left, with
        // its icon, until it ends at the frame.
        Rect rect = running;
        platform::TextFlags flags = right;
        int shift = 0;
        if (c.result >= 2) {
            const int width = TextWidth(ui::FontNormal(), c.text);
            shift = std::max(0, width - (frame - base::Px(float(c.textLeft))));
            rect = {base::Px(float(c.textLeft)) - shift, base::Px(428), frame, base::Px(448)};
            flags = line;
            EXPECT_LE(rect.left + width, frame);
        }
        const Image expected = TextAlone(ui::FontNormal(), ui::colors::kDarkText, c.text, rect,
                                         flags, ui::colors::kBarFill);
        EXPECT_TRUE(SameArea(image, expected, rect));
        EXPECT_EQ(Count(image, rect, NeutralInk) > 0, !c.text.empty());
        if (c.icon) {
            const platform::Point at = PictureCentre(c.iconAt.x, c.iconAt.y, 14);
            EXPECT_TRUE(Near(image.Pixel(at.x - shift, at.y), CellColour(*c.icon)));
        }
    }
}

TEST_F(MainPainterTest, SelectedBlockShowsItsNameAndTheHintOnlyWhenNothingElseUsesTheLine) {
    struct Case {
        bool jobInProgress;
        bool updateAvailable;
        bool hint;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        ui::MainPaintState state;
        state.thumbnailListShown = true;
        state.selectedRow = 2;
        state.blockSelected = true;
        state.blockName = u"双扇门";
        state.jobInProgress = c.jobInProgress;
        state.updateAvailable = c.updateAvailable;
        const Image image = Paint(state);
        EXPECT_GT(Count(image, Units(10, 427, 100, 447), NeutralInk), 20) << "name";
        EXPECT_EQ(Count(image, Units(700, 427, 750, 447), Bluish) > 0, c.hint);
    }
}

TEST_F(MainPainterTest, CategoryRowIconByRowAndBadgeAndTextByState) {
    struct Case {
        int row;
        int badge;
        bool selected;
        bool hovered;
        SpriteId icon;
    } cases[] = {
        {0, 0, false, false, SpriteId::RecentRow},     {1, 0, false, false, SpriteId::FavoritesRow},
        {2, 0, false, false, SpriteId::GalleryRow},    {3, 1, false, false, SpriteId::UpdateBadge},
        {4, 2, false, false, SpriteId::NotDownloaded}, {4, 2, true, false, SpriteId::NotDownloaded},
        {2, 0, false, true, SpriteId::GalleryRow},     {2, 9, false, false, SpriteId::GalleryRow},
    };
    for (const char16_t* rate : {u"1", u"1.5"}) {
        UseScale(rate);
        const Rect rowRect{0, 0, base::Px(120), base::Px(29)};
        const Rect textArea{base::Px(28), 0, rowRect.right, rowRect.bottom};
        int normalInk = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << base::ScaleFactor() << " row " << c.row << " badge " << c.badge);
            Image image;
            image.Create({rowRect.right, rowRect.bottom}, Rgb(255, 0, 255));
            platform::Canvas canvas(image);
            ui::PaintCategoryRow(canvas, rowRect, c.row, u"图库", c.badge, c.selected, c.hovered,
                                 &sheet);
            const int centre = base::Px(16) / 2;
            EXPECT_TRUE(Near(image.Pixel(centre, rowRect.bottom / 2), CellColour(c.icon)));
            EXPECT_EQ(image.Pixel(rowRect.right - 1, 0), kWhite);
            const int blue = Count(image, textArea, Bluish);
            const int ink = Count(image, textArea, NeutralInk);
            if (c.selected) {
                EXPECT_GT(blue, 10);
                EXPECT_EQ(ink, 0);
            } else {
                EXPECT_EQ(blue, 0);
                EXPECT_GT(ink, 10);
            }
            if (c.row == 2 && c.badge == 0 && !c.hovered)
                normalInk = ink;
            if (c.hovered)
                EXPECT_GT(ink, normalInk) << "bold under the pointer";
        }
    }
}

// Whole windows in a few states with the real skin, written as pictures beside the test for a
// person to look at; each must cover the client and show its state picture and text.
TEST_F(MainPainterTest, WholeWindowStatesRenderWithTheSkin) {
    const std::filesystem::path folder = std::filesystem::current_path() / "main-paint";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        ui::MainPaintState state;
        platform::Point picture; // top-left of the 70-unit state picture, if one is shown
    };
    ui::MainPaintState recent;
    recent.selectedRow = 0;
    ui::MainPaintState gallery;
    gallery.selectedRow = 5;
    gallery.updateAvailable = true;
    gallery.selectedRowValid = true;
    gallery.selectedRowText = u"建筑门窗";
    ui::MainPaintState search;
    search.searchTab = true;
    search.selectedRow = 0;
    ui::MainPaintState favorites;
    favorites.selectedRow = 1;
    favorites.favoritesStatus = 0;
    favorites.jobResult = 3;
    favorites.firstDownload = true;
    ui::MainPaintState block;
    block.selectedRow = 0;
    block.thumbnailListShown = true;
    block.blockSelected = true;
    block.blockName = u"双扇平开门立面";
    ui::MainPaintState results;
    results.searchTab = true;
    results.searchRan = true;
    results.resultCount = 128;
    results.jobResult = 2;
    results.firstDownload = false;
    const Case cases[] = {
        {"recent-empty", recent, {353, 169}},        {"gallery-no-blocks", gallery, {352, 158}},
        {"search-before-first", search, {354, 169}}, {"favorites-status-0", favorites, {352, 158}},
        {"recent-block-selected", block, {}},        {"search-results", results, {}}};
    for (const char16_t* rate : {u"1", u"2"}) {
        UseScale(rate);
        Image skinSheet;
        ASSERT_TRUE(skinSheet.Load(base::ModuleFolder() / skin::kSkinFolderName /
                                   skin::SpriteSheetFileName(base::CurrentScale().suffix)));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ui::MainPaintState state = c.state;
            state.sprites = &skinSheet;
            Image image;
            image.Create(Client(), Rgb(255, 0, 255));
            platform::Canvas canvas(image);
            ui::PaintMain(canvas, Client(), state);
            if (c.picture != platform::Point{}) {
                const Rect picture =
                    Units(c.picture.x, c.picture.y, c.picture.x + 70, c.picture.y + 70);
                EXPECT_GT(Count(image, picture, [](Color p) { return p != kWhite; }),
                          picture.Width() * picture.Height() / 20);
                EXPECT_GT(Count(image, Units(200, 230, 600, 275), NeutralInk), 30) << "grey text";
            }
            EXPECT_EQ(Count(image, {0, 0, image.Width(), image.Height()},
                            [](Color p) { return p == Rgb(255, 0, 255); }),
                      0)
                << "the whole client is painted";
            const std::string file =
                std::string(c.name) + "-x" + std::to_string(int(base::ScaleFactor())) + ".png";
            EXPECT_TRUE(image.SavePng(folder / file));
        }
    }
}

// The category list's rows with the real skin, written as a picture beside the test: every icon
// drawn and every row's text inked.
TEST_F(MainPainterTest, CategoryRowsRenderWithTheSkin) {
    struct Row {
        std::u16string text;
        int badge;
        bool selected;
        bool hovered;
    };
    const Row rows[] = {{u"最近使用", 0, false, false},
                        {u"我的收藏", 0, false, true},
                        {u"建筑门窗", 0, true, false},
                        {u"给排水", 1, false, false},
                        {u"暖通空调设备图库大全", 2, false, false}};
    for (const char16_t* rate : {u"1", u"2"}) {
        UseScale(rate);
        Image skinSheet;
        ASSERT_TRUE(skinSheet.Load(base::ModuleFolder() / skin::kSkinFolderName /
                                   skin::SpriteSheetFileName(base::CurrentScale().suffix)));
        const int width = base::Px(120);
        const int height = base::Px(29);
        Image image;
        image.Create({width, height * int(std::size(rows))}, Rgb(255, 0, 255));
        platform::Canvas canvas(image);
        for (int i = 0; i < int(std::size(rows)); ++i) {
            const Row& r = rows[i];
            const Rect rowRect{0, i * height, width, (i + 1) * height};
            ui::PaintCategoryRow(canvas, rowRect, i, r.text, r.badge, r.selected, r.hovered,
                                 &skinSheet);
            const Rect icon{0, rowRect.top, base::Px(16), rowRect.bottom};
            EXPECT_GT(Count(image, icon, [](Color p) { return p != kWhite; }), 10) << i;
            const Rect text{base::Px(28), rowRect.top, width, rowRect.bottom};
            EXPECT_GT(Count(image, text, [](Color p) { return p != kWhite; }), 20) << i;
        }
        const std::filesystem::path folder = std::filesystem::current_path() / "main-paint";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.SavePng(
            folder / ("category-rows-x" + std::to_string(int(base::ScaleFactor())) + ".png")));
    }
}

} // namespace
