#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Scale.h"
#include "bench/support/BenchDrawings.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "preview/Thumbnail.h"
#include "ui/controls/CDWGListView.h"
#include "ui/controls/SharedResources.h"

// Scrolls a thumbnail list of N drawings from top to bottom at a screen rate, painting each
// screen as the window would, and prints the peak resident memory. Each run is a process of its
// own, so one run's peak never hides another's.
//
//   velmora_bench_thumbnails [--synthetic]   at Rate 1 and Rate 4: 100 and 5,000 blocks with the
//                                            list's own cell budget, and the ratio of their peaks
//   velmora_bench_thumbnails N MB [RATE]     one run of N blocks with a budget of MB (0: no
//                                            budget, -1: the list's own) at RATE (default 1)
//
// The drawings are those beside the checkout that carry a preview picture; without them (or with
// --synthetic) the reference service's sample drawings, written by the bench.
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The 5,000-block run may use at most this much more memory than the 100-block one.
constexpr double kTargetRatio = 1.5;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

struct Run {
    int blocks = 0;
    long budgetMb = -1; // -1: the list's own budget; 0: none
    int rate = 1;
};

struct Result {
    long peakKb = 0;
    long beforeKb = 0;
};

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Paints the list as the window would, then lets its workers read the cells of the screen and
// takes them in, so that each screen's cells count in the peak.
void Paint(CDWGListView& list, platform::Image& surface) {
    platform::Canvas canvas(surface);
    list.WindowProc(platform::kMsgPaint, 0, platform::LParam(&canvas));
    while (list.ReadingCells()) {
        platform::Application::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The rate as the program reads it: the "Rate" setting, chosen against a 1920 x 1080 screen.
void ApplyRate(int rate, const fs::path& configHome) {
    fs::create_directories(configHome / "Ostrevan");
    std::ofstream(configHome / "Ostrevan" / "velmora_bench_thumbnails.ini")
        << "[options]\nRate=" << rate << "\n";
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    ui::ComputeScale(kScreenWidth, kScreenHeight);
}

std::string BudgetText(const Run& run, const CDWGListView& list) {
    if (run.budgetMb == 0)
        return "none";
    if (run.budgetMb > 0)
        return std::to_string(run.budgetMb) + " MB";
    return std::to_string(list.ResidentLimit()) + " cells";
}

Result RunOnce(const Run& run, const std::vector<fs::path>& drawings, const fs::path& work) {
    char name[] = "velmora_bench_thumbnails";
    char* args[] = {name, nullptr};
    int argc = 1;
    platform::Application application(argc, args);
    ApplyRate(run.rate, work / "config");
    // The thumbnail list as the main window places it: 133,72 and 617 x 343 units.
    const auto px = [](int units) { return base::Px(float(units)); };
    platform::Window parent;
    parent.Create(nullptr, {0, 0, px(755), px(454)}, platform::WindowStyle::Popup);
    CDWGListView list;
    list.Create(&parent, {px(133), px(72), px(133 + 617), px(72 + 343)}, 2213);
    if (run.budgetMb >= 0)
        list.SetCellBudget(run.budgetMb == 0 ? std::size_t(-1) : std::size_t(run.budgetMb) << 20);
    Result result;
    result.beforeKb = PeakKilobytes();

    std::vector<fs::path> paths;
    for (int i = 0; i < run.blocks; ++i)
        paths.push_back(drawings[std::size_t(i) % drawings.size()]);
    // The list holds the only copy of the paths, as in the window.
    list.SetPaths(std::move(paths));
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
    result.peakKb = PeakKilobytes();
    std::printf("  %5d blocks  budget %-10s %4d screens  %6.2f s  cells kept %5zu  "
                "peak RSS %7ld KB (%ld KB before the list was filled)\n",
                run.blocks, BudgetText(run, list).c_str(), screens, seconds,
                list.Model().ResidentCells(), result.peakKb, result.beforeKb);
    return result;
}

// Runs in a child process and hands its result back through a pipe.
bool RunChild(const Run& run, const std::vector<fs::path>& drawings, const fs::path& work,
              Result& result) {
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        Result own = RunOnce(run, drawings, work);
        std::fflush(stdout);
        bool sent = write(channel[1], &own, sizeof own) == ssize_t(sizeof own);
        std::_Exit(sent ? 0 : 1);
    }
    close(channel[1]);
    bool received = read(channel[0], &result, sizeof result) == ssize_t(sizeof result);
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Rate 1 and Rate 4, each with 100 and 5,000 blocks; true when every ratio meets the target.
bool CompareRates(const std::vector<fs::path>& drawings, const fs::path& work) {
    bool met = true;
    for (int rate : {1, 4}) {
        std::printf("Rate %d (cell %d x %d pixels):\n", rate, int(preview::kCellWidthUnits * rate),
                    int(preview::kCellHeightUnits * rate));
        Result small, large;
        if (!RunChild({100, -1, rate}, drawings, work, small) ||
            !RunChild({5000, -1, rate}, drawings, work, large)) {
            std::printf("  a run failed\n");
            return false;
        }
        const double ratio = double(large.peakKb) / double(small.peakKb);
        const bool ok = ratio <= kTargetRatio;
        met = met && ok;
        std::printf("  5,000 blocks / 100 blocks: %.2f x (target at most %.1f x): %s\n", ratio,
                    kTargetRatio, ok ? "met" : "MISSED");
    }
    return met;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path work = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
    fs::create_directories(work / "runtime");
    fs::permissions(work / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);

    const bool synthetic = argc == 2 && std::strcmp(argv[1], "--synthetic") == 0;
    const fs::path real = fs::path(VELMORA_FIXTURES_DIR) / "dwg" / "real";
    const std::vector<fs::path> drawings =
        synthetic ? bench::SampleDrawings(work / "drawings")
                  : bench::DrawingsWithPreviews(real, work / "drawings");
    if (drawings.empty()) {
        std::fprintf(stderr, "no drawings to read\n");
        return 1;
    }
    std::printf("Drawings: %zu from %s\n", drawings.size(), drawings.front().parent_path().c_str());
    int result = 0;
    if (argc == 3 || argc == 4) {
        Run run{std::atoi(argv[1]), std::atol(argv[2]), argc == 4 ? std::atoi(argv[3]) : 1};
        Result measured;
        result = RunChild(run, drawings, work, measured) ? 0 : 1;
    } else if (argc == 1 || synthetic) {
        result = CompareRates(drawings, work) ? 0 : 1;
    } else {
        std::fprintf(stderr, "usage: velmora_bench_thumbnails [--synthetic] | N MB [RATE]\n");
        result = 2;
    }
    fs::remove_all(work);
    return result;
}
