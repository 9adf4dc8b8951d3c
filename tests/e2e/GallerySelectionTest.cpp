#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "base/TextConvert.h"
#include "catalogue/GalleryCatalogue.h"
#include "catalogue/ShownGalleries.h"
#include "platform/Image.h"
#include "tests/support/DesktopRun.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/VirtualDisplay.h"

// Velmora's first start on a private X server, driven through real pointer input: the gallery
// selection opens before the main window, waits for the catalogue (or offers to reload it),
// takes the user's clicks and hands the chosen galleries to the main window's category list.
namespace {

using namespace e2e;

// The host starts Velmora without a start category: nothing keeps the gallery selection away.
constexpr char kLaunchWithoutCategory[] = ",run flag=\"VelmoraHost026\" hwnd=\"1442\"/.";

// Layout units to pixels at scale s, truncated.
int Px(float s, float units) {
    return static_cast<int>(s * units);
}

bool Near(platform::Color a, platform::Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool IsWhite(platform::Color c) {
    return c.r >= 250 && c.g >= 250 && c.b >= 250;
}

int NonWhitePixels(const platform::Image& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += !IsWhite(image.Pixel(x, y));
    return count;
}

bool IsMapped(const std::string& display, std::uint32_t id) {
    auto windows = MappedTopWindows(display);
    return std::any_of(windows.begin(), windows.end(),
                       [id](const TopWindow& w) { return w.id == id; });
}

bool ClickAt(const std::string& display, int x, int y) {
    return Input(display, {"click", std::to_string(x), std::to_string(y)});
}

// The gallery selection as the X server shows it, in dialog pixels at scale s.
struct SelectionPicture {
    float s;

    // The blue accent line beside the heading "选择图库" is drawn only when the tiles show.
    bool ShowsTiles(const platform::Image& image) const {
        return Near(image.Pixel(Px(s, 31), Px(s, 69)), platform::Rgb(41, 117, 230));
    }
    // The failure picture, the grey notice below it and the "重新加载" button at y 381.
    bool ShowsFailure(const platform::Image& image) const {
        const int w = image.Width();
        return !ShowsTiles(image) &&
               NonWhitePixels(image, 0, Px(s, 265), w, Px(s, 335)) > Px(s, 200) &&
               NonWhitePixels(image, 0, Px(s, 333), w, Px(s, 373)) > Px(s, 50) &&
               NonWhitePixels(image, Px(s, 410), Px(s, 381), Px(s, 570), Px(s, 417)) > Px(s, 500) &&
               NonWhitePixels(image, 0, Px(s, 600), w, Px(s, 700)) <= 2 * w;
    }
    // The left edge of a tile's frame, blue when the tile is selected, grey otherwise.
    platform::Color TileFrame(const platform::Image& image, platform::Point tile) const {
        return image.Pixel(Px(s, 1) + Px(s, tile.x), Px(s, 89) + Px(s, tile.y + 22));
    }
    bool TileSelected(const platform::Image& image, platform::Point tile) const {
        return Near(TileFrame(image, tile), platform::Rgb(0, 122, 255), 6);
    }
    bool TileUnselected(const platform::Image& image, platform::Point tile) const {
        return Near(TileFrame(image, tile), platform::Rgb(210, 210, 210), 6);
    }
};

// A gallery of the catalogue and its tile's top-left corner inside the tile window.
struct TilePlace {
    std::u16string name;
    platform::Point corner;
};

// Where the tiles of this catalogue lie: four to a row 233 apart from x 30, each type's first
// row 78 below the row before (the type's heading), further rows 46 below, the first line at -56
// and each tile 20 below its line.
std::vector<TilePlace> TilePlaces(const catalogue::GalleryCatalogue& catalogue) {
    std::vector<TilePlace> places;
    int line = -56;
    for (const auto& [key, galleries] : catalogue.TypeMap()) {
        for (size_t i = 0; i < galleries.size(); ++i) {
            if (i % 4 == 0)
                line += i == 0 ? 78 : 46;
            places.push_back({galleries[i].name, {30 + int(i % 4) * 233, line + 20}});
        }
    }
    return places;
}

// One cell of the skin's sprite sheet laid over white and brought to size x size pixels by
// averaging, as the window shows a 16-unit icon.
struct SpriteCell {
    const char* what;
    int x, y;
    bool operator==(const SpriteCell& other) const { return x == other.x && y == other.y; }
};
constexpr SpriteCell kRecentlyUsedIcon{"recently used", 0, 88};
constexpr SpriteCell kFavoritesIcon{"favorites", 32, 88};
constexpr SpriteCell kDownloadedBadge{"downloaded", 96, 88};
constexpr SpriteCell kUpdateBadge{"update available", 224, 88};
constexpr SpriteCell kNotDownloadedBadge{"not downloaded", 256, 88};
constexpr SpriteCell kRowIcons[] = {kRecentlyUsedIcon, kFavoritesIcon, kDownloadedBadge,
                                    kUpdateBadge, kNotDownloadedBadge};

using Patch = std::vector<float>; // r, g, b per pixel, rows first

Patch SpritePatch(const platform::Image& sheet, float imageScale, SpriteCell cell, int size) {
    const int left = int(cell.x * imageScale), top = int(cell.y * imageScale);
    const int cellSize = int(16 * imageScale);
    Patch patch(size_t(size) * size * 3, 0.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int x0 = x * cellSize / size, x1 = std::max(x0 + 1, (x + 1) * cellSize / size);
            const int y0 = y * cellSize / size, y1 = std::max(y0 + 1, (y + 1) * cellSize / size);
            float sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const platform::Color c = sheet.Pixel(left + sx, top + sy);
                    const float a = sheet.Alpha(left + sx, top + sy) / 255.0f;
                    sum[0] += c.r * a + 255 * (1 - a);
                    sum[1] += c.g * a + 255 * (1 - a);
                    sum[2] += c.b * a + 255 * (1 - a);
                }
            const float n = float((x1 - x0) * (y1 - y0));
            for (int k = 0; k < 3; ++k)
                patch[(size_t(y) * size + x) * 3 + k] = sum[k] / n;
        }
    return patch;
}

// The mean difference per channel between the picture at (left, top) and a patch.
float Difference(const platform::Image& image, int left, int top, const Patch& patch, int size) {
    float total = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const platform::Color c = image.Pixel(left + x, top + y);
            const float* p = &patch[(size_t(y) * size + x) * 3];
            total += std::abs(c.r - p[0]) + std::abs(c.g - p[1]) + std::abs(c.b - p[2]);
        }
    return total / float(size * size * 3);
}

// Which icon of kRowIcons a category row shows, looked for anywhere in the row's first 28 units
// (the text starts there); nullptr when none comes close.
const SpriteCell* RowIcon(const platform::Image& image, const std::vector<Patch>& icons, int size,
                          platform::Rect row, int textOffset) {
    const SpriteCell* best = nullptr;
    float bestDifference = 12.0f; // mean per channel: anything worse is not the icon
    for (int top = row.top; top + size <= row.bottom; ++top)
        for (int left = row.left; left + size <= row.left + textOffset; ++left)
            for (size_t i = 0; i < icons.size(); ++i) {
                const float d = Difference(image, left, top, icons[i], size);
                if (d < bestDifference) {
                    bestDifference = d;
                    best = &kRowIcons[i];
                }
            }
    return best;
}

struct RateCase {
    const char* rate;
    float s;
    float imageScale;
    const char* imageSuffix;
    int screenWidth, screenHeight;
};
void PrintTo(const RateCase& c, std::ostream* out) {
    *out << "Rate " << c.rate;
}

// At Rate 2 the dialog is 1960 x 1420 pixels: the screen has to hold it for its buttons to be
// clicked, so that case runs on a larger virtual screen.
const RateCase kRates[] = {
    {"1", 1.0f, 1.0f, "_1", kScreenWidth, kScreenHeight},
    {"2", 2.0f, 2.5f, "_3", 2560, 1600},
};

class FirstRunTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(FirstRunTest, ChosenGalleriesAreSavedInClickOrderAndListedInTheMainWindow) {
    const RateCase& rate = GetParam();
    const float s = rate.s;
    testsupport::VirtualDisplay display(rate.screenWidth, rate.screenHeight);
    ASSERT_FALSE(display.Display().empty()) << "cannot start Xvfb";
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    VelmoraHome home;
    home.FirstRun();
    home.WriteSettings({{"Rate", rate.rate}, {"ServiceRoot", service.Root()}});
    ChildProcess velmora(VelmoraProgram(), {kLaunchWithoutCategory},
                         home.Environment("xcb", display.Display()));
    std::string ready;
    ASSERT_TRUE(velmora.WaitForLine("main window ready, handle ", kLineTimeout, &ready))
        << velmora.Output();
    const auto mainWindow = static_cast<std::uint32_t>(
        std::strtoul(ready.c_str() + ready.find("handle ") + 7, nullptr, 10));

    // The dialog opens over the main window's place before the main window shows.
    std::optional<TopWindow> dialog = AwaitWindowOfSize(display.Display(), Px(s, 980), Px(s, 710));
    ASSERT_TRUE(dialog) << velmora.Output();
    EXPECT_FALSE(IsMapped(display.Display(), mainWindow));
    const int mainWidth = Px(s, 755), mainHeight = Px(s, 454);
    const int mainLeft = (rate.screenWidth - mainWidth) / 2;
    const int mainTop = (rate.screenHeight - mainHeight) / 2;
    EXPECT_NEAR(dialog->x + dialog->width / 2, mainLeft + mainWidth / 2, 1);
    EXPECT_NEAR(dialog->y + dialog->height / 2, mainTop + mainHeight / 2, 1);

    // The catalogue arrives from the worker and the tiles replace the failure picture.
    const SelectionPicture picture{s};
    const std::filesystem::path dialogShot =
        BuildFolder() / (std::string("gallery-selection-rate-") + rate.rate + ".png");
    platform::Image shown =
        AwaitPicture(display.Display(), dialog->id, dialogShot,
                     [&](const platform::Image& image) { return picture.ShowsTiles(image); });
    ASSERT_FALSE(shown.IsNull()) << velmora.Output();
    EXPECT_TRUE(velmora.WaitForLine("catalogue fetched", 5s)) << velmora.Output();

    catalogue::GalleryCatalogue catalogue;
    ASSERT_TRUE(catalogue::LoadCatalogue(home.DataFolder(), catalogue));
    std::vector<TilePlace> places = TilePlaces(catalogue);
    // Only tiles inside the 540 units of the tile window can be clicked without scrolling.
    std::erase_if(places, [](const TilePlace& p) { return p.corner.y + 38 > 540; });
    ASSERT_GE(places.size(), 5u);
    for (const TilePlace& place : places)
        EXPECT_TRUE(picture.TileUnselected(shown, place.corner))
            << base::Utf16ToUtf8(place.name) << " at " << place.corner.x << "," << place.corner.y;

    // Chosen out of catalogue order, so the saved order can only come from the clicks.
    auto tileCentre = [&](const TilePlace& tile) {
        return std::vector<std::string>{
            std::to_string(dialog->x + Px(s, 1) + Px(s, tile.corner.x) + Px(s, 110)),
            std::to_string(dialog->y + Px(s, 89) + Px(s, tile.corner.y) + Px(s, 22))};
    };
    auto awaitTile = [&](const TilePlace& tile, bool selected) {
        return !AwaitPicture(display.Display(), dialog->id, dialogShot,
                             [&](const platform::Image& image) {
                                 return selected ? picture.TileSelected(image, tile.corner)
                                                 : picture.TileUnselected(image, tile.corner);
                             })
                    .IsNull();
    };
    // Each click comes later than 200 ms after the toggle before it, which the dialog would take
    // for the second half of a double click.
    const std::vector<TilePlace> chosen{places[2], places[0], places[4]};
    for (const TilePlace& tile : chosen) {
        SCOPED_TRACE(base::Utf16ToUtf8(tile.name));
        std::vector<std::string> at = tileCentre(tile);
        ASSERT_TRUE(Input(display.Display(), {"click", at[0], at[1]}));
        EXPECT_TRUE(awaitTile(tile, true));
        std::this_thread::sleep_for(300ms);
    }
    // A double click toggles once; a click later takes the gallery out again.
    {
        const TilePlace& tile = places[1];
        std::vector<std::string> at = tileCentre(tile);
        ASSERT_TRUE(Input(display.Display(), {"dclick", at[0], at[1]}));
        EXPECT_TRUE(awaitTile(tile, true)) << "a double click toggled twice";
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(Input(display.Display(), {"click", at[0], at[1]}));
        EXPECT_TRUE(awaitTile(tile, false));
    }
    platform::Image selected = Capture(display.Display(), dialog->id, dialogShot);
    ASSERT_FALSE(selected.IsNull());
    for (const TilePlace& place : places) {
        const bool isChosen = std::any_of(chosen.begin(), chosen.end(),
                                          [&](const TilePlace& c) { return c.name == place.name; });
        EXPECT_EQ(picture.TileSelected(selected, place.corner), isChosen)
            << base::Utf16ToUtf8(place.name);
    }

    // "完成" saves the choice and ends the dialog; the main window shows next.
    ASSERT_TRUE(ClickAt(display.Display(), dialog->x + Px(s, 820) / 2 + Px(s, 80),
                        dialog->y + Px(s, 653) + Px(s, 18)));
    const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
    while (IsMapped(display.Display(), dialog->id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(IsMapped(display.Display(), dialog->id));
    std::vector<std::u16string> expected;
    for (const TilePlace& tile : chosen)
        expected.push_back(tile.name);
    EXPECT_EQ(catalogue::ReadShownGalleries(home.DataFolder()), expected);

    // The category list: "最近使用", "我的收藏", then the three galleries, each with the badge of
    // a gallery not downloaded yet, and nothing below them.
    const platform::Image sheet = SpriteSheet(rate.imageSuffix);
    ASSERT_FALSE(sheet.IsNull());
    const int iconSize = Px(s, 16);
    std::vector<Patch> icons;
    for (const SpriteCell& cell : kRowIcons)
        icons.push_back(SpritePatch(sheet, rate.imageScale, cell, iconSize));
    auto rowRect = [&](int row) {
        const int top = Px(s, 76) + row * Px(s, 29);
        return platform::Rect{Px(s, 1), top, Px(s, 1) + Px(s, 132), top + Px(s, 29)};
    };
    const SpriteCell* rowIcons[] = {&kRecentlyUsedIcon, &kFavoritesIcon, &kNotDownloadedBadge,
                                    &kNotDownloadedBadge, &kNotDownloadedBadge};
    auto showsIcon = [&](const platform::Image& image, int row) {
        const SpriteCell* icon = RowIcon(image, icons, iconSize, rowRect(row), Px(s, 28));
        return icon && *icon == *rowIcons[row];
    };
    auto listed = [&](const platform::Image& image) {
        for (int row = 0; row < 5; ++row)
            if (!showsIcon(image, row))
                return false;
        return true;
    };
    const std::filesystem::path mainShot =
        BuildFolder() / (std::string("main-window-galleries-rate-") + rate.rate + ".png");
    platform::Image main = AwaitPicture(display.Display(), mainWindow, mainShot, listed);
    if (main.IsNull()) {
        main = Capture(display.Display(), mainWindow, mainShot);
        ASSERT_FALSE(main.IsNull()) << velmora.Output();
        for (int row = 0; row < 5; ++row) {
            const SpriteCell* icon = RowIcon(main, icons, iconSize, rowRect(row), Px(s, 28));
            ADD_FAILURE() << "row " << row << " shows " << (icon ? icon->what : "no icon")
                          << ", expected " << rowIcons[row]->what;
        }
    }
    EXPECT_EQ(main.Width(), mainWidth);
    EXPECT_EQ(main.Height(), mainHeight);
    for (int row = 0; row < 5; ++row) {
        const platform::Rect r = rowRect(row);
        EXPECT_GT(NonWhitePixels(main, r.left + Px(s, 28), r.top, r.right, r.bottom), Px(s, 20))
            << "no text in row " << row;
    }
    const platform::Rect below = rowRect(5);
    EXPECT_EQ(NonWhitePixels(main, below.left, below.top, below.right, below.bottom), 0)
        << "a sixth row";
}

INSTANTIATE_TEST_SUITE_P(AtEachRate, FirstRunTest, ::testing::ValuesIn(kRates));

// Without the service on the first start the dialog offers "重新加载"; once the service is back,
// pressing it brings the tiles.
TEST(GallerySelectionReloadTest, ReloadAfterTheServiceIsBackShowsTheTiles) {
    testsupport::VirtualDisplay display(kScreenWidth, kScreenHeight);
    ASSERT_FALSE(display.Display().empty()) << "cannot start Xvfb";
    // A port that was just free: the service is started on it and stopped again.
    int port = 0;
    {
        ServiceProcess probe;
        port = probe.Port();
    }
    ASSERT_GT(port, 0);
    VelmoraHome home;
    home.FirstRun();
    home.WriteSettings(
        {{"Rate", "1"}, {"ServiceRoot", "http://127.0.0.1:" + std::to_string(port)}});
    ChildProcess velmora(VelmoraProgram(), {kLaunchWithoutCategory},
                         home.Environment("xcb", display.Display()));
    ASSERT_TRUE(velmora.WaitForLine("catalogue not fetched", kLineTimeout)) << velmora.Output();
    std::optional<TopWindow> dialog = AwaitWindowOfSize(display.Display(), 980, 710);
    ASSERT_TRUE(dialog) << velmora.Output();

    const SelectionPicture picture{1.0f};
    const std::filesystem::path shot = BuildFolder() / "gallery-selection-failure-rate-1.png";
    ASSERT_FALSE(
        AwaitPicture(display.Display(), dialog->id, shot,
                     [&](const platform::Image& image) { return picture.ShowsFailure(image); })
            .IsNull())
        << velmora.Output();
    EXPECT_FALSE(std::filesystem::exists(home.DataFolder() / "NewAllGalleryType.xml"));

    ServiceProcess service({}, port);
    ASSERT_EQ(service.Port(), port) << service.Output();
    ASSERT_TRUE(ClickAt(display.Display(), dialog->x + 410 + 80, dialog->y + 381 + 18));
    platform::Image tiles = AwaitPicture(
        display.Display(), dialog->id, BuildFolder() / "gallery-selection-reloaded-rate-1.png",
        [&](const platform::Image& image) { return picture.ShowsTiles(image); });
    ASSERT_FALSE(tiles.IsNull()) << velmora.Output();
    EXPECT_TRUE(picture.TileUnselected(tiles, {30, 42}));
    EXPECT_TRUE(std::filesystem::exists(home.DataFolder() / "NewAllGalleryType.xml"));
    // Still the dialog: the reload does not end it.
    EXPECT_TRUE(IsMapped(display.Display(), dialog->id));
}

// Velmora and the host simulator on one pipe, read as lines from a position on.
size_t FindLine(const std::string& output, const std::string& start, size_t from) {
    for (size_t end; (end = output.find('\n', from)) != std::string::npos; from = end + 1)
        if (output.compare(from, start.size(), start) == 0)
            return from;
    return std::string::npos;
}

// A catalogue fetch that takes 10 s runs beside the window: the host's requests are answered
// while it is still on its way.
TEST(SlowCatalogueTest, TheHostIsAnsweredWhileTheCatalogueIsFetched) {
    constexpr int kDelayMs = 10000;
    testsupport::VirtualDisplay display(kScreenWidth, kScreenHeight);
    ASSERT_FALSE(display.Display().empty()) << "cannot start Xvfb";
    ServiceProcess service({"--fault", "delay:/oss/selpageinfo:" + std::to_string(kDelayMs)});
    ASSERT_GT(service.Port(), 0) << service.Output();
    VelmoraHome home; // galleries chosen before, no catalogue stored
    home.WriteSettings({{"Rate", "1"}, {"ServiceRoot", service.Root()}});
    ChildProcess host(Program("hostsim"), {"--velmora", VelmoraProgram().string()},
                      home.Environment("xcb", display.Display()));
    std::string ready;
    ASSERT_TRUE(host.WaitForLine("main window ready, handle ", kLineTimeout, &ready))
        << host.Output();
    const auto started = std::chrono::steady_clock::now();
    const std::string handle =
        std::to_string(std::strtoul(ready.c_str() + ready.find("handle ") + 7, nullptr, 10));
    ASSERT_TRUE(host.WriteLine("attach " + handle));

    std::vector<long long> replyMs;
    for (int i = 0; i < 5; ++i) {
        const size_t from = host.Output().size();
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(host.WriteLine("copydata 411 我的收藏"));
        size_t at = std::string::npos;
        while ((at = FindLine(host.Output(), "reply 411", from)) == std::string::npos &&
               std::chrono::steady_clock::now() - sent < kLineTimeout)
            host.ReadSome(100ms);
        ASSERT_NE(at, std::string::npos) << host.Output();
        replyMs.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - sent)
                              .count());
        EXPECT_EQ(host.Output().substr(at, host.Output().find('\n', at) - at),
                  "reply 411 result=1");
        // The fetch is still on its way: no word of it yet.
        EXPECT_EQ(host.Output().find("catalogue fetched"), std::string::npos) << host.Output();
        EXPECT_EQ(host.Output().find("catalogue not fetched"), std::string::npos);
        std::this_thread::sleep_for(200ms);
    }
    const long long slowest = *std::max_element(replyMs.begin(), replyMs.end());
    RecordProperty("slowest_reply_ms", std::to_string(slowest));
    std::printf("replies to the host while the catalogue was fetched: slowest %lld ms\n", slowest);

    // The fetch then ends with the service's answer, and the catalogue is stored.
    ASSERT_TRUE(host.WaitForLine("catalogue fetched", kLineTimeout)) << host.Output();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(kDelayMs / 2));
    EXPECT_TRUE(std::filesystem::exists(home.DataFolder() / "NewAllGalleryType.xml"));
    host.WriteLine("msg 3044 2 hwnd");
    EXPECT_TRUE(host.WaitForLine("velmora exited", 10s)) << host.Output();
    host.WriteLine("quit");
    host.WaitForExit(10s);
}

} // namespace
