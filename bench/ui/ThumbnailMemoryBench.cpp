#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "ui/controls/CDWGListView.h"

// Scrolls a thumbnail list of N real drawings from top to bottom, painting each screen as the
// window would, and prints the peak resident memory. Each run is a process of its own, so one
// run's peak never hides another's.
//
//   velmora_bench_thumbnails            runs 100 and 5000 cells, with the default cell budget and
//                                       with no budget at all
//   velmora_bench_thumbnails N MB       one run of N cells with a budget of MB (0: no budget)
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The drawings beside the checkout that carry a preview picture.
std::vector<fs::path> Drawings() {
    std::vector<fs::path> found;
    fs::path folder = fs::path(VELMORA_FIXTURES_DIR) / "dwg" / "real";
    for (const char* name :
         {"r13_example_r13.dwg", "r14_v.dwg", "r14_ixmilia_R14.dwg", "r2000_sample_2000.dwg",
          "r2004_Arc.dwg", "r2007_ATMOS-DC22S.dwg", "r2007_Line.dwg", "r2010_gh209_1.dwg",
          "r2013_Arc.dwg", "r2018_sample_2018.dwg", "r2018_color_sample.dwg"})
        if (fs::exists(folder / name))
            found.push_back(folder / name);
    return found;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Paint(platform::Window& window, platform::Image& surface) {
    platform::Canvas canvas(surface);
    window.WindowProc(platform::kMsgPaint, 0, platform::LParam(&canvas));
}

int RunOnce(int argc, char** argv, int cells, std::size_t budgetMb) {
    std::vector<fs::path> drawings = Drawings();
    if (drawings.empty()) {
        std::fprintf(stderr, "no drawings under %s\n", VELMORA_FIXTURES_DIR);
        return 1;
    }
    platform::Application application(argc, argv);
    platform::Window parent;
    parent.Create(nullptr, {0, 0, 800, 500}, platform::WindowStyle::Popup);
    CDWGListView list;
    list.Create(&parent, {133, 72, 750, 415}, 2213);
    list.SetCellBudget(budgetMb == 0 ? std::size_t(-1) : budgetMb << 20);
    long before = PeakKilobytes();

    std::vector<fs::path> paths;
    for (int i = 0; i < cells; ++i)
        paths.push_back(drawings[std::size_t(i) % drawings.size()]);
    list.SetPaths(paths);
    platform::Image surface;
    surface.Create({list.ClientRect().Width(), list.ClientRect().Height()});
    auto start = Clock::now();
    int screens = 0;
    for (int pos = 0;; pos += list.ClientRect().Height()) {
        list.SetScrollPos(pos);
        Paint(list, surface);
        ++screens;
        if (list.ScrollPos() >= list.MaxScroll())
            break;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%6d cells  budget %-9s  %4d screens  %6.2f s  cells kept %5zu  "
                "peak RSS %7ld KB (%ld KB before the list was filled)\n",
                cells, budgetMb == 0 ? "none" : (std::to_string(budgetMb) + " MB").c_str(), screens,
                seconds, list.Model().ResidentCells(), PeakKilobytes(), before);
    return 0;
}

int RunChild(char* self, int cells, std::size_t budgetMb) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        char* args[] = {self, nullptr};
        int result = RunOnce(1, args, cells, budgetMb);
        std::fflush(stdout);
        std::_Exit(result);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fs::path runtime = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    int result = 0;
    if (argc == 3) {
        result = RunChild(argv[0], std::atoi(argv[1]), std::size_t(std::atol(argv[2])));
    } else {
        const std::size_t defaultMb = CDWGListView::kDefaultCellBudget >> 20;
        for (std::size_t budget : {defaultMb, std::size_t(0)})
            for (int cells : {100, 5000})
                result |= RunChild(argv[0], cells, budget);
    }
    fs::remove_all(runtime);
    return result;
}
