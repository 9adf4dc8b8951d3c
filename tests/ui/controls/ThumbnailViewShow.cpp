#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/IniSettings.h"
#include "base/Scale.h"
#include "base/SettingsKeys.h"
#include "base/TextConvert.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Window.h"
#include "tests/support/PumpUntil.h"
#include "ui/controls/CDWGListView.h"
#include "ui/controls/SharedResources.h"

// Shows a thumbnail list of the drawings in a folder at a "Rate", in a white window of the main
// window's size where the main window keeps its list, prints "ready <window id>" once the window
// has painted and the list has read the cells on show, and runs until its standard input closes.
// A test captures it from the X server.
//
//   velmora_thumbnail_view RATE DRAWINGS-FOLDER
namespace fs = std::filesystem;

namespace {

class Frame : public platform::Window {
public:
    bool painted = false;

protected:
    void OnPaint(platform::Canvas& canvas) override {
        canvas.FillRect(ClientRect(), platform::Rgb(255, 255, 255));
        canvas.FrameRect(ClientRect(), platform::Rgb(136, 136, 136));
        painted = true;
    }
};

std::vector<fs::path> Paths(const fs::path& folder) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".dwg")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    // One item whose file is still missing shows the default cell.
    paths.insert(paths.begin() + 1, folder / "下载中的图块.dwg");
    return paths;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_thumbnail_view RATE DRAWINGS-FOLDER\n");
        return 2;
    }
    base::AppSettings().SetString(base::settings::kRate, base::Utf8ToUtf16(argv[1]));
    platform::Application application(argc, argv);
    platform::Size screen = platform::Application::PrimaryScreenSize();
    ui::ComputeScale(screen.cx, screen.cy);

    Frame frame;
    frame.Create(nullptr, {0, 0, base::Px(755), base::Px(454)},
                 platform::WindowStyle::Popup | platform::WindowStyle::AppWindow);
    CDWGListView list;
    list.Create(
        &frame,
        {base::Px(133), base::Px(72), base::Px(133) + base::Px(617), base::Px(72) + base::Px(343)},
        2213);
    list.SetPaths(Paths(argv[2]));
    list.SetSelectedItem(2);
    frame.Show();
    testsupport::PumpUntil([&] { return frame.painted && !list.ReadingCells(); });
    std::printf("ready %u\n", unsigned(frame.Handle()));
    std::fflush(stdout);
    // Keeps handling the window's events until the test closes the pipe.
    for (;;) {
        platform::Application::ProcessEvents();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 20) > 0) {
            char byte;
            if (read(STDIN_FILENO, &byte, 1) <= 0)
                return 0;
        }
    }
}
