#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SampleDrawings.h"
#include "tests/support/TestFolders.h"
#include "tests/support/VirtualDisplay.h"

using namespace std::chrono_literals;
using testsupport::ChildProcess;
namespace fs = std::filesystem;

namespace {

bool Near(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

int Count(const platform::Image& image, platform::Rect r, platform::Color colour) {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            count += Near(image.Pixel(x, y), colour) ? 1 : 0;
    return count;
}

// Captures the window with xshot until a capture shows the list's blue cell frames.
platform::Image Capture(const std::string& display, const std::string& window, const fs::path& file,
                        int firstCellLeft, int firstCellTop) {
    platform::Image image;
    testsupport::PumpUntil([&] {
        ChildProcess xshot(fs::path(VELMORA_BIN_DIR) / "xshot", {file.string(), window},
                           {{"DISPLAY", display}});
        return xshot.WaitForExit(10s) == 0 && image.Load(file) &&
               Near(image.Pixel(firstCellLeft, firstCellTop), platform::Rgb(41, 117, 230));
    });
    return image;
}

// The thumbnail list of the sample library's drawings on a real X server at "Rate" 1 and 2: cells
// framed in blue where the main window keeps its list, the skin over the scroll bar. The captures
// are left in the build folder ("thumbnails-rate-1.png", "thumbnails-rate-2.png").
TEST(ThumbnailScreen, DrawingsShowAsFramedCellsAtEachRate) {
    // Fifteen drawings and the missing one make four rows, one more than the list shows, so the
    // scroll bar and its skin show.
    const fs::path drawings = testsupport::FreshFolder("thumbnail-screen");
    for (int serial = 0; serial < 15; ++serial) {
        ASSERT_TRUE(testsupport::WriteSampleDrawing(
            drawings / ("Block_" + std::to_string(serial) + ".dwg"), serial));
    }
    testsupport::VirtualDisplay display(1920, 1080);
    ASSERT_FALSE(display.Display().empty());
    for (int rate : {1, 2}) {
        SCOPED_TRACE(rate);
        fs::path config = fs::temp_directory_path() / ("velmora-shot-" + std::to_string(getpid()));
        fs::create_directories(config / "runtime");
        fs::permissions(config / "runtime", fs::perms::owner_all);
        ChildProcess view(fs::path(VELMORA_BIN_DIR) / "velmora_thumbnail_view",
                          {std::to_string(rate), drawings.string()},
                          {{"DISPLAY", display.Display()},
                           {"QT_QPA_PLATFORM", "xcb"},
                           {"XDG_CONFIG_HOME", config.string()},
                           {"XDG_RUNTIME_DIR", (config / "runtime").string()}});
        std::string ready;
        ASSERT_TRUE(view.WaitForLine("ready ", 20s, &ready)) << view.Output();
        std::string window = ready.substr(ready.find("ready ") + 6);
        window = window.substr(0, window.find_first_of("\r\n"));

        // The first cell's icon: the list at (133, 72), the cell centred in 148 units.
        int left = 133 * rate + (148 * rate - 132 * rate) / 2;
        int top = 72 * rate + 2;
        fs::path shot =
            fs::path(VELMORA_BIN_DIR) / ".." / ("thumbnails-rate-" + std::to_string(rate) + ".png");
        platform::Image image = Capture(display.Display(), window, shot, left, top);
        ASSERT_FALSE(image.IsNull());
        EXPECT_EQ(image.Width(), 755 * rate);
        int cellWidth = 132 * rate, cellHeight = 80 * rate;
        EXPECT_TRUE(Near(image.Pixel(left + cellWidth - 1, top + cellHeight - 1),
                         platform::Rgb(41, 117, 230)))
            << "the frame's far corner: the cell is 132 x 80 units";
        EXPECT_GT(Count(image, {left + 1, top + 1, left + cellWidth - 1, top + cellHeight - 1},
                        platform::Rgb(0, 0, 0)),
                  cellWidth * cellHeight / 2)
            << "a light drawing on black";
        // The skin's track along the list's right edge (the list is 617 units wide).
        int barX = (133 + 617) * rate - 2;
        EXPECT_FALSE(Near(image.Pixel(barX, (72 + 170) * rate), platform::Rgb(255, 255, 255)));
        fs::remove_all(config);
    }
}

} // namespace
