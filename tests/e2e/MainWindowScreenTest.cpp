#include <gtest/gtest.h>

#include <thread>

#include "platform/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/VirtualDisplay.h"

using namespace std::chrono_literals;
using testsupport::ChildProcess;

namespace {

bool Near(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Counts pixels in the rectangle darker than a mid grey: the strokes of drawn text.
int DarkPixels(const platform::Image& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            platform::Color c = image.Pixel(x, y);
            count += (c.r + c.g + c.b) < 3 * 128;
        }
    return count;
}

struct ScreenCase {
    const char* rate;
    float scale;
};

// Velmora's first window on a real X server, captured from the server: the frame, both bars
// and the Chinese title texts, at "Rate" 1 and 2. The captures are left in the build folder.
TEST(MainWindowScreenTest, ShowsFrameBarsAndTitleAtEachRate) {
    testsupport::VirtualDisplay display(1920, 1080);
    ASSERT_FALSE(display.Display().empty());
    for (ScreenCase c : {ScreenCase{"1", 1.0f}, ScreenCase{"2", 2.0f}}) {
        SCOPED_TRACE(c.rate);
        VelmoraHome home;
        home.WriteSettings({{"Rate", c.rate}});
        ChildProcess velmora(VelmoraProgram(), {kGoodLaunch},
                             home.Environment("xcb", display.Display()));
        std::string ready;
        ASSERT_TRUE(velmora.WaitForLine("main window ready, handle ", 20s, &ready))
            << velmora.Output();
        std::string handle = ready.substr(ready.find("handle ") + 7);
        handle = handle.substr(0, handle.find(','));

        // The window maps asynchronously; capture until a frame arrives.
        std::filesystem::path shot = std::filesystem::path(VELMORA_BIN_DIR) / ".." /
                                     (std::string("window-rate-") + c.rate + ".png");
        platform::Image image;
        for (int attempt = 0; attempt < 50; ++attempt) {
            ChildProcess capture(std::filesystem::path(VELMORA_BIN_DIR) / "xshot",
                                 {shot.string(), handle}, {{"DISPLAY", display.Display()}});
            if (capture.WaitForExit(10s) == 0 && image.Load(shot) &&
                Near(image.Pixel(0, 0), platform::Rgb(136, 136, 136)) &&
                DarkPixels(image, 0, 0, image.Width(), image.Height() / 10) > 0)
                break;
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_FALSE(image.IsNull());
        EXPECT_EQ(image.Width(), int(755 * c.scale));
        EXPECT_EQ(image.Height(), int(454 * c.scale));

        const int w = image.Width(), h = image.Height();
        const int bar = int(29 * c.scale);
        EXPECT_TRUE(Near(image.Pixel(0, h / 2), platform::Rgb(136, 136, 136)));
        EXPECT_TRUE(Near(image.Pixel(w - 1, h / 2), platform::Rgb(136, 136, 136)));
        EXPECT_TRUE(Near(image.Pixel(w / 2, h - 1), platform::Rgb(136, 136, 136)));
        EXPECT_TRUE(Near(image.Pixel(w / 2, bar - 1), platform::Rgb(242, 243, 245)));
        EXPECT_TRUE(Near(image.Pixel(w / 2, bar + 2), platform::Rgb(255, 255, 255)));
        EXPECT_TRUE(Near(image.Pixel(w / 2, h - 3), platform::Rgb(242, 243, 245)));
        EXPECT_TRUE(Near(image.Pixel(w / 2, h - bar - 3), platform::Rgb(255, 255, 255)));
        // "Velmora" in (11,0)-(100,30) and the Chinese hint from 75 units on.
        EXPECT_GT(DarkPixels(image, int(11 * c.scale), 0, int(70 * c.scale), bar), 20);
        EXPECT_GT(DarkPixels(image, int(90 * c.scale), 0, int(210 * c.scale), bar), 40);
    }
}

} // namespace
