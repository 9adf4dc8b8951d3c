#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "base/TextConvert.h"
#include "catalogue/ShownSelection.h"
#include "platform/Canvas.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CSelClassDlg.h"
#include "ui/controls/CatalogueSource.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"
#include "ui/skin/SpriteCells.h"

using controlstest::At;
using controlstest::CountPixels;
using controlstest::Near;
using controlstest::Render;
using platform::Rect;
using platform::Rgb;

namespace {

struct GalleryType {
    std::u16string id;
    std::vector<std::u16string> names;
};

// The service's catalogue reply for types; each gallery's description is "说明" + its name.
std::u16string CatalogueText(const std::vector<GalleryType>& types) {
    std::u16string text = u"<?xml version=\"1.0\"?><root>";
    for (const GalleryType& type : types) {
        text += u"<type id=\"" + type.id + u"\">";
        for (const std::u16string& name : type.names)
            text += u"<item><name>" + name + u"</name><url>http://x/" + name +
                    u".zip</url><ver>1</ver><size>10</size><describe>说明" + name +
                    u"</describe></item>";
        text += u"</type>";
    }
    return text + u"</root>";
}

class FakeSource : public CatalogueSource {
public:
    catalogue::GalleryCatalogue catalogue;
    int reloads = 0;

    const catalogue::GalleryCatalogue& Catalogue() const override { return catalogue; }
    void ReloadCatalogue() override { ++reloads; }
};

// The dialog under test: once it is laid out it runs the script, which ends it or leaves it to
// the messages it posted.
class ScriptedSelClassDlg : public CSelClassDlg {
public:
    using CSelClassDlg::CSelClassDlg;
    std::function<void(ScriptedSelClassDlg&)> script;
    int toggles = 0;

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override {
        if (msg == kRunScript) {
            if (script)
                script(*this);
            return 0;
        }
        if (msg == CGalleryTypeDlg::kMsgTileToggled)
            ++toggles;
        return CSelClassDlg::WindowProc(msg, wparam, lparam);
    }

    // Sends a command as a click of the control would.
    void Command(unsigned id) {
        platform::SendMessage(Handle(), platform::kMsgCommand, platform::MakeCommandParam(id, 0),
                              0);
    }
    // Queues a command behind the messages posted so far (a command that ends the dialog
    // lets them arrive first).
    void PostCommand(unsigned id) {
        platform::PostMessage(Handle(), platform::kMsgCommand, platform::MakeCommandParam(id, 0),
                              0);
    }
    // Presses and releases the mouse over tile index, as the user does.
    void ClickTile(std::size_t index) {
        CSelTypeclassButton& tile = Galleries().Tile(index);
        tile.WindowProc(platform::kMsgLButtonDown, 0, At(20, 20));
        tile.WindowProc(platform::kMsgLButtonUp, 0, At(20, 20));
    }
    std::vector<bool> SelectedTiles() {
        std::vector<bool> selected;
        for (std::size_t i = 0; i < Galleries().TileCount(); ++i)
            selected.push_back(Galleries().Tile(i).IsSelected());
        return selected;
    }
    CSkinButton& Button(unsigned id) { return static_cast<CSkinButton&>(*ChildById(id)); }

protected:
    // The script runs once the dialog is shown and its loop runs.
    bool OnInitDialog() override {
        bool ready = CSelClassDlg::OnInitDialog();
        platform::PostMessage(Handle(), kRunScript, 0, 0);
        return ready;
    }

private:
    static constexpr std::uint32_t kRunScript = platform::kMsgUser + 900;
};

struct SelClassFixture : testing::Test {
    FakeSource source;
    base::FakeClock clock;
    std::filesystem::path folder = testsupport::FreshFolder("gallery-selection") / "Halvorsund";

    void SetUp() override {
        clock.Set(100000);
        ASSERT_TRUE(source.catalogue.Build(CatalogueText({
            {u"7", {u"A", u"B", u"C", u"D", u"E"}},
            {u"3", {u"F", u"G"}},
        })));
    }

    int Run(const std::function<void(ScriptedSelClassDlg&)>& script, int* toggles = nullptr) {
        ScriptedSelClassDlg dialog(source, folder, clock);
        dialog.script = script;
        int result = dialog.DoModal(nullptr);
        if (toggles)
            *toggles = dialog.toggles;
        return result;
    }

    std::vector<std::pair<std::u16string, std::u16string>> ShowXml() const {
        catalogue::ShownSelection read = catalogue::ShownSelection::Read(folder);
        return {read.Items().begin(), read.Items().end()};
    }

    void WriteShowXml(const std::vector<std::u16string>& names) {
        catalogue::ShownSelection selection;
        for (const std::u16string& name : names)
            selection.Toggle(name, u"说明" + name);
        ASSERT_TRUE(selection.Save(folder));
    }
};

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

TEST_F(SelClassFixture, DoneWritesTheGalleriesInTheOrderOfChoice) {
    int toggles = 0;
    int result = Run(
        [&](ScriptedSelClassDlg& d) {
            for (std::size_t tile : {0, 1, 0, 2}) { // A, B, A again, C
                d.ClickTile(tile);
                clock.Advance(300);
            }
            EXPECT_EQ(d.SelectedTiles(),
                      (std::vector<bool>{false, true, true, false, false, false, false}));
            d.PostCommand(CSelClassDlg::kDone);
        },
        &toggles);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ShowXml(), (Entries{{u"001B", u"说明B"}, {u"002C", u"说明C"}}));
    EXPECT_EQ(toggles, 4) << "the tile window tells the dialog of every toggle";
}

TEST_F(SelClassFixture, TwoClicksWithin200MsToggleOnce) {
    int toggles = 0;
    int result = Run(
        [&](ScriptedSelClassDlg& d) {
            d.ClickTile(5);
            clock.Advance(120);
            d.ClickTile(5);
            EXPECT_TRUE(d.Galleries().Tile(5).IsSelected());
            d.PostCommand(CSelClassDlg::kDone);
        },
        &toggles);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ShowXml(), (Entries{{u"001F", u"说明F"}}));
    EXPECT_EQ(toggles, 1);
}

TEST_F(SelClassFixture, TilesStartFromShowXmlAndNewChoicesGoAfterIt) {
    WriteShowXml({u"G", u"B"});
    int result = Run([&](ScriptedSelClassDlg& d) {
        EXPECT_EQ(d.SelectedTiles(),
                  (std::vector<bool>{false, true, false, false, false, false, true}));
        EXPECT_EQ(d.Galleries().ToolTips().TipAt(d.Galleries().Tile(0), {5, 5}), u"A(说明A)");
        d.ClickTile(0);
        d.Command(CSelClassDlg::kDone);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ShowXml(), (Entries{{u"001G", u"说明G"}, {u"002B", u"说明B"}, {u"003A", u"说明A"}}));
}

TEST_F(SelClassFixture, ClearDeselectsEveryTileAndDoneWritesAnEmptyChoice) {
    WriteShowXml({u"A", u"F"});
    int result = Run([&](ScriptedSelClassDlg& d) {
        d.Command(CSelClassDlg::kClear);
        EXPECT_EQ(d.SelectedTiles(), std::vector<bool>(7, false));
        d.Command(CSelClassDlg::kDone);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Show.xml"));
    EXPECT_TRUE(ShowXml().empty());
}

TEST_F(SelClassFixture, CloseBoxAndEscapeDiscardTheChoiceAndEnterDoesNotEndIt) {
    using Script = std::function<void(ScriptedSelClassDlg&)>;
    auto post = [](ScriptedSelClassDlg& d, int key) {
        platform::PostMessage(d.Handle(), platform::kMsgKeyDown, platform::WParam(key), 0);
    };
    // clang-format off
    struct Case {
        const char* what;
        Script end;
    } cases[] = {
        {"close box", [](ScriptedSelClassDlg& d) { d.Command(CSelClassDlg::kCloseBox); }},
        {"Escape", [&](ScriptedSelClassDlg& d) { post(d, platform::kKeyEscape); }},
        {"Enter, then the close box", [&](ScriptedSelClassDlg& d) {
             post(d, platform::kKeyReturn);
             platform::PostMessage(d.Handle(), platform::kMsgCommand,
                                   platform::MakeCommandParam(CSelClassDlg::kCloseBox, 0), 0);
         }},
    };
    // clang-format on
    WriteShowXml({u"A"});
    const std::string before = FileText(folder / "Show.xml");
    for (const Case& c : cases) {
        int result = Run([&](ScriptedSelClassDlg& d) {
            d.ClickTile(3);
            d.Command(CSelClassDlg::kClear);
            c.end(d);
        });
        EXPECT_EQ(result, 2) << c.what;
        EXPECT_EQ(FileText(folder / "Show.xml"), before) << c.what;
    }
}

// "完成" answers 1 only with the choice on disk: a data folder that cannot be made keeps the
// dialog open.
TEST_F(SelClassFixture, DoneThatCannotWriteKeepsTheDialogOpen) {
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "a file where the data folder should be";
    bool runningAfterDone = false;
    int result = Run([&](ScriptedSelClassDlg& d) {
        d.ClickTile(0);
        d.Command(CSelClassDlg::kDone);
        runningAfterDone = d.IsRunning();
        d.Command(CSelClassDlg::kCloseBox);
    });
    EXPECT_TRUE(runningAfterDone);
    EXPECT_EQ(result, 2);
}

TEST_F(SelClassFixture, FailureModeOffersReloadUntilTheCatalogueArrives) {
    for (const char* rate : {"1", "1.5"}) {
        SCOPED_TRACE(rate);
        std::filesystem::remove(folder / "Show.xml");
        base::SetScale(base::ChooseScale(rate, 1024, 768));
        const float s = base::ScaleFactor();
        FakeSource empty;
        ScriptedSelClassDlg dialog(empty, folder, clock);
        dialog.script = [&](ScriptedSelClassDlg& d) {
            EXPECT_TRUE(d.IsFailureMode());
            CSkinButton& button = d.Button(CSelClassDlg::kDone);
            EXPECT_EQ(button.WindowText(), u"重新加载");
            EXPECT_EQ(button.RectInParent().top, int(381 * s));
            EXPECT_EQ(button.RectInParent().left, int(820 * s) / 2);
            EXPECT_FALSE(d.Galleries().IsVisible());
            EXPECT_FALSE(d.ScrollBar().IsVisible());

            d.Command(CSelClassDlg::kDone);
            EXPECT_EQ(empty.reloads, 1);
            EXPECT_TRUE(d.IsFailureMode()) << "the catalogue has not come yet";
            d.OnCatalogueChanged();
            EXPECT_TRUE(d.IsFailureMode()) << "still no catalogue";
            d.Command(CSelClassDlg::kDone);
            EXPECT_EQ(empty.reloads, 2) << "retry as often as needed";

            ASSERT_TRUE(empty.catalogue.Build(CatalogueText({{u"1", {u"A", u"B"}}})));
            d.OnCatalogueChanged();
            EXPECT_FALSE(d.IsFailureMode());
            EXPECT_EQ(button.WindowText(), u"完成");
            EXPECT_EQ(button.RectInParent().top, int(653 * s));
            EXPECT_TRUE(d.Galleries().IsVisible());
            EXPECT_EQ(d.Galleries().TileCount(), 2u);
            d.ClickTile(1);
            d.Command(CSelClassDlg::kDone);
        };
        EXPECT_EQ(dialog.DoModal(nullptr), 1);
        EXPECT_EQ(empty.reloads, 2);
        EXPECT_EQ(ShowXml(), (Entries{{u"001B", u"说明B"}}));
    }
    base::SetScale({});
}

TEST_F(SelClassFixture, WheelScrollsOnlyContentTallerThanTheWindow) {
    std::vector<std::u16string> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(u"G" + std::u16string(1, char16_t(u'a' + i % 26)) + char16_t(u'0' + i / 26));
    FakeSource tall;
    ASSERT_TRUE(tall.catalogue.Build(CatalogueText({{u"1", many}, {u"2", many}})));
    // clang-format off
    struct Case {
        const char* what;
        FakeSource* source;
        bool scrolls;
        std::vector<int> offsets; // after one notch down, two more down, one up
    } cases[] = {
        {"short", &source, false, {0, 0, 0}},
        {"tall", &tall, true, {15, 45, 30}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScriptedSelClassDlg dialog(*c.source, folder, clock);
        std::vector<int> offsets;
        bool shown = false;
        int firstTileTop = 0;
        dialog.script = [&](ScriptedSelClassDlg& d) {
            shown = d.ScrollBar().IsVisible();
            auto wheel = [&](int delta) {
                // The wheel turned over a tile reaches the dialog through the tile window.
                d.Galleries().Tile(0).WindowProc(platform::kMsgMouseWheel,
                                                 platform::WParam(std::uint16_t(delta)) << 16,
                                                 At(5, 5));
                offsets.push_back(d.Galleries().ScrollOffset());
            };
            wheel(-120);
            wheel(-240);
            wheel(120);
            firstTileTop = d.Galleries().Tile(0).RectInParent().top;
            d.Command(CSelClassDlg::kCloseBox);
        };
        dialog.DoModal(nullptr);
        EXPECT_EQ(shown, c.scrolls) << c.what;
        EXPECT_EQ(offsets, c.offsets) << c.what;
        EXPECT_EQ(firstTileTop, 42 - offsets.back()) << c.what;
    }
}

// The tiles follow the bar when it moved by more than 8 (18 while the thumb is dragged), at the
// end of a drag and at either end of the range.
TEST_F(SelClassFixture, TilesFollowTheScrollBarByItsSteps) {
    std::vector<std::u16string> many(60, u"");
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = u"G" + base::Utf8ToUtf16(std::to_string(i));
    FakeSource tall;
    ASSERT_TRUE(tall.catalogue.Build(CatalogueText({{u"1", many}})));
    // clang-format off
    struct Step {
        int pos;
        ui::ScrollCode code;
        int offset;
    } steps[] = {
        {18,  ui::ScrollCode::ThumbTrack,    0},
        {30,  ui::ScrollCode::ThumbTrack,    30},
        {35,  ui::ScrollCode::ThumbPosition, 35}, // the drag ended here
        {40,  ui::ScrollCode::LineDown,      35},
        {44,  ui::ScrollCode::LineDown,      44},
        {-1,  ui::ScrollCode::Bottom,        -1}, // -1: the range's end
        {3,   ui::ScrollCode::LineUp,        3},
        {0,   ui::ScrollCode::Top,           0},  // 3 only, but the top
    };
    // clang-format on
    std::vector<int> offsets, expected;
    ScriptedSelClassDlg dialog(tall, folder, clock);
    dialog.script = [&](ScriptedSelClassDlg& d) {
        const int max = d.ScrollBar().Range().max;
        ASSERT_GT(max, 100);
        for (const Step& step : steps) {
            ScrollInfo info;
            info.mask = kScrollInfoPos;
            info.pos = step.pos < 0 ? max : step.pos;
            d.ScrollBar().SetScrollData(info);
            platform::SendMessage(d.Handle(), platform::kMsgVScroll, platform::WParam(step.code),
                                  0);
            offsets.push_back(d.Galleries().ScrollOffset());
            expected.push_back(step.offset < 0 ? max : step.offset);
        }
        d.PostCommand(CSelClassDlg::kCloseBox);
    };
    dialog.DoModal(nullptr);
    EXPECT_EQ(offsets, expected);
}

TEST_F(SelClassFixture, PressingOnTheBodyMovesTheDialog) {
    platform::Rect before, moved, after;
    Run([&](ScriptedSelClassDlg& d) {
        before = d.WindowRect();
        d.WindowProc(platform::kMsgLButtonDown, 0, At(200, 15));
        d.WindowProc(platform::kMsgMouseMove, 0, At(260, 45));
        moved = d.WindowRect();
        d.WindowProc(platform::kMsgLButtonUp, 0, At(200, 15));
        d.WindowProc(platform::kMsgMouseMove, 0, At(300, 100));
        after = d.WindowRect();
        d.PostCommand(CSelClassDlg::kCloseBox);
    });
    EXPECT_EQ(moved, before.Offset(60, 30));
    EXPECT_EQ(after, moved) << "released: the pointer moves alone";
}

// The dialog as the screen shows it: its own painting with every shown child painted over it
// (the tiles inside the tile window, cut to it).
platform::Image Composite(ScriptedSelClassDlg& d) {
    platform::Image image = Render(d);
    platform::Canvas canvas(image);
    auto put = [](platform::Canvas& onto, platform::Window& window) {
        if (window.IsVisible())
            onto.DrawImage(Render(window), window.RectInParent());
    };
    CGalleryTypeDlg& galleries = d.Galleries();
    if (galleries.IsVisible()) {
        platform::Image inner = Render(galleries);
        {
            platform::Canvas tiles(inner);
            for (std::size_t i = 0; i < galleries.TileCount(); ++i)
                put(tiles, galleries.Tile(i));
        }
        canvas.DrawImage(inner, galleries.RectInParent());
    }
    for (unsigned id : {CSelClassDlg::kCloseBox, CSelClassDlg::kDone, CSelClassDlg::kClear})
        put(canvas, d.Button(id));
    put(canvas, d.ScrollBar());
    return image;
}

bool IsWhite(platform::Color c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}

// Pictures of the dialog at a "Rate", written beside the test for a look, with the colours that
// must be where the layout puts them. Each rate is its own test: the sprite sheet is loaded for
// the image set of its first use, and the test runner gives every test its own process.
void ShootAtRate(const char* rate, std::u16string rateText) {
    base::AppSettings().SetString("Rate", rateText);
    ui::ComputeScale(1920, 1080);
    if (ui::SpriteSheet().Width() != base::SpritePx(float(skin::kSheetWidth))) {
        base::AppSettings().SetString("Rate", u"-1");
        ui::ComputeScale(1024, 768);
        GTEST_SKIP() << "this process holds the sprite sheet of another image set; the test "
                        "runner runs this test in a process of its own";
    }
    const float s = base::ScaleFactor();
    auto px = [s](int units) { return int(s * float(units)); };
    std::filesystem::path folder =
        testsupport::FreshFolder("gallery-selection-shots") / "Halvorsund";
    {
        catalogue::ShownSelection chosen;
        chosen.Toggle(u"家具", u"说明家具");
        chosen.Toggle(u"阀门", u"说明阀门");
        ASSERT_TRUE(chosen.Save(folder));
    }
    FakeSource loaded;
    ASSERT_TRUE(loaded.catalogue.Build(CatalogueText({
        {u"建筑", {u"门窗", u"家具", u"卫浴洁具", u"楼梯", u"园林景观"}},
        {u"机械", {u"阀门", u"轴承", u"紧固件"}},
        {u"电气", {u"电气符号", u"照明"}},
    })));
    FakeSource missing;
    base::FakeClock clock;
    const std::string stem = std::string("sel_class_dlg_rate") + rate;

    platform::Image normal;
    Rect galleries, selectedTile, plainTile;
    ScriptedSelClassDlg dialog(loaded, folder, clock);
    dialog.script = [&](ScriptedSelClassDlg& d) {
        // The pointer rests on the selected tile "阀门" (the sixth).
        d.Galleries().Tile(5).WindowProc(platform::kMsgMouseMove, 0, At(30, 20));
        normal = Composite(d);
        galleries = d.Galleries().RectInParent();
        selectedTile = d.Galleries().Tile(1).RectInParent();
        plainTile = d.Galleries().Tile(0).RectInParent();
        d.PostCommand(CSelClassDlg::kCloseBox);
    };
    dialog.DoModal(nullptr);
    ASSERT_EQ(normal.Size(), (platform::Size{px(980), px(710)}));
    EXPECT_TRUE(normal.SavePng(stem + "_normal.png"));
    EXPECT_TRUE(Near(normal.Pixel(0, px(300)), Rgb(136, 136, 136))) << "border";
    EXPECT_TRUE(Near(normal.Pixel(px(500), px(15)), Rgb(242, 243, 245))) << "title strip";
    EXPECT_TRUE(Near(normal.Pixel(px(31), px(69)), Rgb(41, 117, 230))) << "accent line";
    // The frame's left edge, half-way down the tile.
    int frameY = galleries.top + selectedTile.top + selectedTile.Height() / 2;
    EXPECT_TRUE(Near(normal.Pixel(galleries.left + selectedTile.left, frameY), Rgb(0, 122, 255)))
        << "selected tile's frame";
    EXPECT_TRUE(Near(normal.Pixel(galleries.left + plainTile.left, frameY), Rgb(210, 210, 210)))
        << "plain tile's frame";
    EXPECT_GT(CountPixels(normal, {px(40), px(49), px(200), px(89)},
                          [](platform::Color c) { return c.r < 100; }),
              20)
        << "the heading";

    platform::Image failed;
    ScriptedSelClassDlg failing(missing, folder, clock);
    failing.script = [&](ScriptedSelClassDlg& d) {
        failed = Composite(d);
        d.PostCommand(CSelClassDlg::kCloseBox);
    };
    failing.DoModal(nullptr);
    EXPECT_TRUE(failed.SavePng(stem + "_failed.png"));
    EXPECT_TRUE(Near(failed.Pixel(px(500), px(15)), Rgb(242, 243, 245)));
    EXPECT_EQ(CountPixels(
                  failed, {px(2), px(40), px(978), px(250)},
                  [](platform::Color c) { return !IsWhite(c); }),
              0)
        << "no heading, no tiles";
    EXPECT_GT(CountPixels(failed, {px(455), px(265), px(525), px(335)},
                          [](platform::Color c) { return !IsWhite(c); }),
              100)
        << "the failure picture";
    EXPECT_TRUE(Near(failed.Pixel(px(420), px(384)), Rgb(41, 117, 230))) << "reload button";

    // Content taller than the window, turned by the wheel down to its end.
    std::vector<std::u16string> many;
    for (int i = 1; i <= 30; ++i)
        many.push_back(u"图库" + base::Utf8ToUtf16(std::to_string(i)));
    FakeSource tall;
    ASSERT_TRUE(tall.catalogue.Build(CatalogueText({{u"建筑", many}, {u"机械", many}})));
    platform::Image scrolled;
    Rect bar;
    ScriptedSelClassDlg scrolling(tall, folder, clock);
    scrolling.script = [&](ScriptedSelClassDlg& d) {
        d.WindowProc(platform::kMsgMouseWheel, platform::WParam(std::uint16_t(-120 * 100)) << 16,
                     At(100, 100));
        scrolled = Composite(d);
        bar = d.ScrollBar().RectInParent();
        d.PostCommand(CSelClassDlg::kCloseBox);
    };
    scrolling.DoModal(nullptr);
    EXPECT_TRUE(scrolled.SavePng(stem + "_scrolled.png"));
    EXPECT_GT(
        CountPixels(scrolled, bar, [](platform::Color c) { return Near(c, Rgb(175, 175, 175)); }),
        10)
        << "the scroll bar's thumb";

    base::AppSettings().SetString("Rate", u"-1");
    ui::ComputeScale(1024, 768);
}

TEST(SelClassScreenshot, Rate1) {
    ShootAtRate("1", u"1");
}

TEST(SelClassScreenshot, Rate2) {
    ShootAtRate("2", u"2");
}

} // namespace
