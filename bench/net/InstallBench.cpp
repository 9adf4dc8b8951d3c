// Installs a gallery package with the package job (RunPackageJob: download, unpack into its
// staging folder, flush to disk, swap the folder in, record the version) and the way a shell
// would (curl -s -o, then unzip -q), from the reference service on loopback, and prints both wall
// times, their ratio and the peak memory (VmHWM) of the Velmora half.
//
//   velmora_bench_install [rounds]      (default 3 rounds; the median of each side is compared)

#include "bench/net/BenchPackage.h"

#include "base/MemorySettings.h"
#include "catalogue/PackageJob.h"
#include "net/WebClient.h"
#include "tools/service/ReferenceService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Takes the job's progress posts as a window would, and notes when the unpacking began: its
// first post comes as soon as the download has ended.
class PhaseSink : public net::ProgressSink {
public:
    void Post(uint32_t, uintptr_t wParam, intptr_t) override {
        if (wParam == net::kUnzipProgress && m_unpackStart == Clock::time_point{})
            m_unpackStart = Clock::now();
    }
    // Seconds from `start` to the unpacking's first post; 0 when there was none.
    double DownloadSeconds(Clock::time_point start) const {
        return m_unpackStart == Clock::time_point{}
                   ? 0
                   : std::chrono::duration<double>(m_unpackStart - start).count();
    }

private:
    Clock::time_point m_unpackStart{};
};

// The peak resident memory of this process, from /proc/self/status ("VmHWM: 1234 kB").
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The Velmora half, run in a fresh process so that its peak memory is its own: the package job
// installs the gallery "库" (the bench package's top folder) into the data folder.
int InstallWithVelmora(const std::string& url, const fs::path& dataFolder) {
    base::MemorySettings settings;
    net::WebClient client(settings);
    PhaseSink sink;
    const catalogue::PackageRequest request{u"库", std::u16string(url.begin(), url.end()), u"1",
                                            dataFolder};
    const Clock::time_point start = Clock::now();
    const catalogue::PackageOutcome outcome = catalogue::RunPackageJob(client, request, sink);
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    const double download = sink.DownloadSeconds(start);
    std::printf("  job: download %.2f s, unpack, flush and swap %.2f s; VmHWM %ld KiB\n", download,
                total - download, PeakKiB());
    return outcome == catalogue::PackageOutcome::Installed ? 0 : 3;
}

struct RunResult {
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of the process
    long peakKiB = 0;
    int status = -1;
};

RunResult Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return result;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKiB = usage.ru_maxrss;
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--install")
        return InstallWithVelmora(argv[2], argv[3]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    const fs::path work = fs::temp_directory_path() / "velmora-bench-net";
    std::printf("preparing package in %s ...\n", work.c_str());
    std::fflush(stdout);
    const fs::path package = bench::EnsureBenchPackage(work / "package");
    service::ReferenceService service(work / "service-data");
    if (service.Start(0) < 0) {
        std::fprintf(stderr, "the reference service did not start\n");
        return 1;
    }
    service.ServeFile("/bench/package.zip", package);
    const std::string url = service.BaseUrl() + "/bench/package.zip";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::printf("package: %.1f MB, 5000 files, %s\n", fs::file_size(package) / 1e6, url.c_str());

    std::vector<double> ours, theirs;
    long peakKiB = 0;
    for (int round = 0; round < rounds; ++round) {
        const fs::path run = work / "run";
        fs::remove_all(run);
        fs::create_directories(run);
        std::fflush(stdout);
        const RunResult mine = Spawn({self, "--install", url, (run / "ours").string()});
        const RunResult other = Spawn({"sh", "-c",
                                       "curl -s -o '" + (run / "theirs.zip").string() + "' '" +
                                           url + "' && unzip -q '" + (run / "theirs.zip").string() +
                                           "' -d '" + (run / "theirs").string() + "'"});
        if (mine.status != 0 || other.status != 0) {
            std::fprintf(stderr, "round %d failed: velmora %d, curl+unzip %d\n", round, mine.status,
                         other.status);
            return 1;
        }
        std::printf("round %d: velmora %.2f s (cpu %.2f s, peak %ld KiB), curl+unzip %.2f s "
                    "(cpu %.2f s)\n",
                    round, mine.seconds, mine.cpuSeconds, mine.peakKiB, other.seconds,
                    other.cpuSeconds);
        ours.push_back(mine.seconds);
        theirs.push_back(other.seconds);
        peakKiB = std::max(peakKiB, mine.peakKiB);
    }
    fs::remove_all(work / "run");
    const double a = Median(ours), b = Median(theirs);
    std::printf("median of %d: velmora %.2f s, curl+unzip %.2f s, ratio %.2f (target <= 0.5), "
                "velmora peak memory %.1f MB (target <= 32 MB)\n",
                rounds, a, b, a / b, peakKiB / 1024.0);
    return 0;
}
