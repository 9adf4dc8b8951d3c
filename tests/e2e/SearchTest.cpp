#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Image.h"
#include "tests/support/DesktopRun.h"
#include "tests/support/HostRun.h"

// The whole-library search as a user meets it, on a private X server with real pointer input: the
// host sends a search text, the result rows appear, "使用" fetches a block that is not on disk yet
// and inserts it into the host; with the service gone the search tab says so and then shows the
// local results.
namespace {

using namespace e2e;

constexpr char kText[] = "沙发";
constexpr char kGallery[] = "家具";
// The result list lies at 7,72; its rows are 61 units high and about five and a half show.
constexpr int kListLeft = 7, kListTop = 72, kRowHeight = 61, kFullRows = 5;

bool Near(platform::Color c, int r, int g, int b, int slack = 6) {
    return std::abs(c.r - r) <= slack && std::abs(c.g - g) <= slack && std::abs(c.b - b) <= slack;
}

// A result row shows its thumbnail cell (a preview or the placeholder, never a blank cell) and the
// "使用" button, whose light face fills most of the inner part of the second button place
// (640,17 to 700,41 in the row), in its plain or hovered colours. While a background download
// runs the button stands 20 units further left, still covering 650 to 680.
bool ShowsRow(const platform::Image& window, int row) {
    const int top = kListTop + row * kRowHeight;
    int drawn = 0;
    for (int y = top; y < top + 60; ++y)
        for (int x = kListLeft; x < kListLeft + 90; ++x) {
            const platform::Color c = window.Pixel(x, y);
            drawn += !Near(c, 255, 255, 255, 3);
        }
    int face = 0;
    for (int y = top + 20; y < top + 38; ++y)
        for (int x = kListLeft + 650; x < kListLeft + 680; ++x) {
            const platform::Color c = window.Pixel(x, y);
            face += Near(c, 242, 243, 245) || Near(c, 206, 232, 254);
        }
    return drawn > 90 * 60 / 5 && face > 30 * 18 / 2;
}

int RowsShown(const platform::Image& window) {
    int rows = 0;
    while (rows < kFullRows && ShowsRow(window, rows))
        ++rows;
    return rows;
}

// "共N条结果" at 10,427 to 160,447: dark text with the count in the accent blue.
bool ShowsResultCount(const platform::Image& window) {
    int blue = 0, dark = 0;
    for (int y = 427; y < 447; ++y)
        for (int x = 10; x < 160; ++x) {
            const platform::Color c = window.Pixel(x, y);
            blue += c.b > 170 && c.r < 140 && c.b - c.r > 70;
            dark += c.r < 110 && c.g < 110 && c.b < 110;
        }
    return blue > 8 && dark > 20;
}

// The mean difference per channel between the window's 70 x 70 state picture at 354,169 and a
// cell of the sprite sheet laid over the list area's ground.
float StatePictureDifference(const platform::Image& window, const platform::Image& sheet,
                             platform::Point cell) {
    return SheetCellDifference(window, sheet, cell, {354, 169}, 70, window.Pixel(340, 160));
}

// The network failure picture (the struck-through cloud at 364,0 of the sheet) stands there, and
// neither the "no match" magnifier (140,0) nor the loading ring (434,0) does.
bool ShowsNetworkBroken(const platform::Image& window, const platform::Image& sheet) {
    const float broken = StatePictureDifference(window, sheet, {364, 0});
    return broken < 12.0f && broken < StatePictureDifference(window, sheet, {140, 0}) &&
           broken < StatePictureDifference(window, sheet, {434, 0});
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".dwg")
            files.push_back(it->path());
    return files;
}

// One run of the host simulator starting Velmora on the gallery; the host then searches through
// WM_COPYDATA 414.
class SearchRun : public HostRun {
public:
    explicit SearchRun(const ServiceProcess& service) : HostRun(service.Root()) {}

    bool Start() {
        if (!HostRun::Start(kGallery))
            return false;
        // The start category opens 350 ms after the start, and opening a category leaves the
        // search tab: the search is sent once it has opened.
        std::this_thread::sleep_for(1s);
        return true;
    }

    // The host's search: WM_COPYDATA 414 with the text.
    void HostSearch(const std::string& text) { Host().WriteLine("copydata 414 " + text); }

    // Presses "使用" of a row: the middle of the part that the plain and the moved button share.
    bool PressUse(int row) { return Click({kListLeft + 665, kListTop + row * kRowHeight + 29}); }
};

// Every block download takes 1.5 s, so the rows are on screen before their blocks are on disk.
TEST(SearchTest, HostSearchShowsRowsAndUseFetchesTheBlockIntoTheHost) {
    ServiceProcess service({"--fault", "delay:/block/:1500"});
    ASSERT_GT(service.Port(), 0) << service.Output();
    SearchRun run(service);
    ASSERT_TRUE(run.Start()) << run.Output();

    run.HostSearch(kText);
    const platform::Image rows = run.Picture("search-rows.png", [](const platform::Image& image) {
        return RowsShown(image) == kFullRows && ShowsResultCount(image);
    });
    ASSERT_FALSE(rows.IsNull()) << "no full page of result rows with their count\n" << run.Output();
    const std::filesystem::path cache = run.DataFolder() / "search";
    ASSERT_TRUE(FilesUnder(cache).empty()) << "a block was on disk before 使用";

    // The first press asks for the download; once the block is in the cache a press inserts it.
    std::string insert;
    for (int press = 0; press < 4 && insert.empty(); ++press) {
        const size_t from = run.Host().Output().size();
        ASSERT_TRUE(run.PressUse(0));
        if (press == 0)
            run.Picture("search-downloading.png", [](const platform::Image&) { return true; });
        insert = AwaitLineFrom(run.Host(), "1128 wparam=", from, 6s);
    }
    ASSERT_FALSE(insert.empty()) << run.Output();
    EXPECT_EQ(HostField(insert, "wparam"), std::to_string(run.Window()));
    EXPECT_EQ(HostField(insert, "code"), "9");
    const std::filesystem::path block = HostField(insert, "text");
    EXPECT_EQ(block.extension(), ".dwg");
    const std::string under = std::filesystem::relative(block, cache).native();
    EXPECT_FALSE(under.empty() || under.starts_with("..")) << block << " is not under " << cache;
    EXPECT_NE(block.filename().native().find(kText), std::string::npos) << block;
    ASSERT_TRUE(std::filesystem::exists(block)) << block;
    EXPECT_GE(std::filesystem::file_size(block), 1025u);
    EXPECT_FALSE(
        run.Picture("search-used.png", [](const platform::Image&) { return true; }).IsNull());
    ASSERT_TRUE(run.End()) << run.Output();
}

// The service is gone after start: the search tab shows the network failure, then the local
// search's one hit in an installed gallery.
TEST(SearchTest, WithoutTheServiceTheFailureShowsThenTheLocalResults) {
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    SearchRun run(service);
    const std::filesystem::path local =
        run.DataFolder() / kGallery / "客厅" / (std::string("真皮") + kText + ".dwg");
    std::filesystem::create_directories(local.parent_path());
    {
        // A drawing without a preview (its row shows the default thumbnail), larger than the
        // 1,024 bytes below which a block counts as a broken download.
        FILE* drawing = std::fopen(local.c_str(), "wb");
        const std::string bytes = "AC1015" + std::string(4090, '\0');
        std::fwrite(bytes.data(), 1, bytes.size(), drawing);
        std::fclose(drawing);
    }
    {
        FILE* show = std::fopen((run.DataFolder() / "Show.xml").c_str(), "w");
        std::fprintf(show, "<root>\r\n<item>%s</item>\r\n</root>\r\n", kGallery);
        std::fclose(show);
    }
    ASSERT_TRUE(run.Start()) << run.Output();
    const platform::Image sheet = SpriteSheet();
    ASSERT_FALSE(sheet.IsNull());
    service.Stop();

    run.HostSearch(kText);
    const platform::Image broken =
        run.Picture("search-network-broken.png",
                    [&](const platform::Image& image) { return ShowsNetworkBroken(image, sheet); });
    EXPECT_FALSE(broken.IsNull()) << "no network failure picture";
    if (!broken.IsNull())
        EXPECT_EQ(RowsShown(broken), 0);

    const platform::Image found = run.Picture("search-local.png", [](const platform::Image& image) {
        return RowsShown(image) == 1 && ShowsResultCount(image);
    });
    ASSERT_FALSE(found.IsNull()) << "no local result row\n" << run.Output();
    EXPECT_FALSE(ShowsNetworkBroken(found, sheet));

    // The local hit is installed already: "使用" inserts it at once.
    const size_t from = run.Host().Output().size();
    ASSERT_TRUE(run.PressUse(0));
    const std::string insert = AwaitLineFrom(run.Host(), "1128 wparam=", from, 10s);
    ASSERT_FALSE(insert.empty()) << run.Output();
    EXPECT_EQ(HostField(insert, "code"), "9");
    EXPECT_EQ(HostField(insert, "text"), local.native());
    ASSERT_TRUE(run.End()) << run.Output();
}

} // namespace
