// The local search over 100,000 generated block names (Chinese, Latin and mixed), run for every
// keystroke of a few typed texts, against `grep -F -i -c <text> names.txt` over a file of the
// same names. Our side finds the names (text ignoring case, and pinyin whole or by initials for
// Latin letters) through the search model and reads the rows a list shows at once; grep only
// counts matching lines. Prints the time of every keystroke (best of the runs), the totals and
// their ratio, the one-time cost of preparing the names (pinyin included) and of making every
// row of the largest result.
//
//   search_bench [runs]   (default 5)

#include "base/FakeTimerService.h"
#include "base/TextConvert.h"
#include "bench/support/BenchTiming.h"
#include "catalogue/LocalSearch.h"
#include "catalogue/SearchModel.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kGalleries = 100;
constexpr int kSubCategories = 10;
constexpr int kFiles = 100; // 100 x 10 x 100 = 100,000 names

const char* const kHanWords[] = {
    "门窗", "平开门", "推拉门", "防火门", "百叶窗", "沙发", "双人床", "餐桌",   "办公桌", "椅子",
    "衣柜", "书柜",   "茶几",   "电视柜", "鞋柜",   "浴缸", "马桶",   "洗手盆", "淋浴房", "灶台",
    "冰箱", "乔木",   "灌木",   "花坛",   "座椅",   "楼梯", "电梯",   "立面",   "剖面",   "节点",
    "吊灯", "插座",   "开关",   "配电箱", "风机",   "水泵", "阀门",   "管道",   "栏杆",   "雨棚",
};
const char* const kLatinWords[] = {"Door",  "Window", "Chair", "Table", "Block",
                                   "Stair", "Lamp",   "Valve", "Pump",  "Sofa"};

// A name of one of four shapes, chosen by a fixed-seed generator: two Han words and a number,
// a Latin word with a number and a Han word, Latin alone, three Han words.
std::string MakeName(std::mt19937& random) {
    auto han = [&] { return std::string(kHanWords[random() % std::size(kHanWords)]); };
    auto latin = [&] { return std::string(kLatinWords[random() % std::size(kLatinWords)]); };
    auto number = [&] { return std::to_string(random() % 100); };
    switch (random() % 4) {
    case 0:
        return han() + han() + "-" + number();
    case 1:
        return latin() + number() + han();
    case 2:
        return latin() + "_" + latin() + "_" + number();
    default:
        return han() + han() + han();
    }
}

// Runs grep -F -i -c on the file; the count it prints, or -1.
long GrepCount(const std::string& text, const std::string& file) {
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {"grep", "-F", "-i", "-c", "--", text, file};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "grep", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    char buffer[64];
    ssize_t got;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
        printed.append(buffer, size_t(got));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return std::strtol(printed.c_str(), nullptr, 10);
}

// The window's side of the model, doing nothing: the bench reads the rows itself.
class QuietHost : public catalogue::SearchHost {
public:
    void StartSearchWorker(catalogue::SearchRequest) override {}
    void StartDownloadWorker(catalogue::DownloadTask) override {}
    void ResultsChanged() override {}
    void StatusChanged() override {}
    void RowChanged(size_t) override {}
    void LoadThumbnail(size_t) override {}
    bool IsRowVisible(size_t) const override { return true; }
};

// The rows a result list shows at once.
constexpr size_t kShownRows = 30;

// CPU seconds used by the ended children of this process (user and system).
double ChildCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-search-XXXXXX");
    const std::filesystem::path temp = ::mkdtemp(pattern.data());
    const auto namesFile = (temp / "names.txt").string();

    // The library tree of the names, and the same names one per line for grep.
    std::mt19937 random(2026);
    auto root = catalogue::MakeNode(u"", u"Halvorsund", "/data", catalogue::kKindDir);
    std::ofstream lines(namesFile, std::ios::binary);
    size_t names = 0;
    for (int g = 0; g < kGalleries; ++g) {
        auto& gallery = root->Adopt(
            catalogue::MakeNode(u"Halvorsund", u"图库" + base::Utf8ToUtf16(std::to_string(g)),
                                "/data/g" + std::to_string(g), catalogue::kKindDir));
        for (int s = 0; s < kSubCategories; ++s) {
            auto& sub = gallery.Adopt(
                catalogue::MakeNode(gallery.name, u"类别" + base::Utf8ToUtf16(std::to_string(s)),
                                    gallery.path / std::to_string(s), catalogue::kKindDir));
            for (int f = 0; f < kFiles; ++f, ++names) {
                const std::string name = MakeName(random);
                lines << name << '\n';
                sub.Adopt(catalogue::MakeNode(sub.name, base::Utf8ToUtf16(name),
                                              sub.path / (name + ".dwg"), catalogue::kKindFile));
            }
        }
    }
    lines.close();

    catalogue::LocalLibrary library;
    bench::Timing prepare;
    bench::Measure(prepare, [&] { library.Load(*root); }); // pinyin worked out here, once
    QuietHost host;
    base::FakeTimerService timers;
    catalogue::SearchModel model(host, timers, temp / "data", u"http://127.0.0.1:9");
    model.SetCatalogueLoaded(true);
    bench::Timing reload;
    bench::Measure(reload, [&] { model.SetLibrary(*root); }); // the runs are remembered
    size_t shownBytes = 0;

    // Texts typed one keystroke at a time; a Han text arrives a character at a time from the IME.
    const std::vector<std::u16string> typed = {
        u"menchuang", u"mc", u"door", u"沙发", u"block_1", u"shuangrenchuang", u"pmm"};
    std::printf("names              %zu, %zu prepared\n", names, library.Size());
    std::printf("prepare (pinyin)   %.3f s wall, %.3f s CPU once; again %.3f s\n", prepare.wall,
                prepare.cpu, reload.wall);
    std::printf("%-18s %8s %10s %10s %8s %10s\n", "keystroke", "ours", "find ms", "search ms",
                "grep", "grep ms");
    double oursTotal = 0, grepTotal = 0, oursCpu = 0, grepCpu = 0;
    int keystrokes = 0;
    const std::set<std::filesystem::path> collected;
    for (const std::u16string& text : typed) {
        for (size_t length = 1; length <= text.size(); ++length, ++keystrokes) {
            const std::u16string prefix = text.substr(0, length);
            const std::string utf8 = base::Utf16ToUtf8(prefix);
            bench::Timing ours, findOnly, grep;
            size_t found = 0;
            long counted = 0;
            double bestGrepCpu = 1e9;
            for (int run = 0; run < runs; ++run) {
                bench::Measure(findOnly, [&] { found = library.Find(prefix).size(); });
                // What the window does per keystroke: the local search, then the rows it shows.
                bench::Measure(ours, [&] {
                    model.Search(prefix);
                    model.SearchLocal();
                    for (size_t row = 0; row < std::min(kShownRows, model.ResultCount()); ++row)
                        shownBytes += model.Result(row).name.size();
                    found = model.ResultCount();
                });
                double grepCpuRun = 0;
                bench::Measure(grep, [&] {
                    const double before = ChildCpuSeconds();
                    counted = GrepCount(utf8, namesFile);
                    grepCpuRun = ChildCpuSeconds() - before;
                });
                bestGrepCpu = std::min(bestGrepCpu, grepCpuRun);
            }
            oursTotal += ours.wall;
            grepTotal += grep.wall;
            oursCpu += ours.cpu;
            grepCpu += bestGrepCpu;
            std::printf("%-18s %8zu %10.3f %10.3f %8ld %10.3f\n", utf8.c_str(), found,
                        findOnly.wall * 1e3, ours.wall * 1e3, counted, grep.wall * 1e3);
        }
    }
    std::printf("total %d keystrokes: ours %.1f ms, grep %.1f ms (best of %d each)\n", keystrokes,
                oursTotal * 1e3, grepTotal * 1e3, runs);
    std::printf(
        "ratio (wall)       %.2fx   (search = SearchModel::SearchLocal and the first %zu rows;"
        " %zu name units read)\n",
        oursTotal / grepTotal, kShownRows, shownBytes);
    std::printf("CPU: ours %.1f ms, grep %.1f ms (its own user and system time)  ratio %.2fx\n",
                oursCpu * 1e3, grepCpu * 1e3, oursCpu / grepCpu);
    // Making every row of the largest result, as scrolling to its end does.
    bench::Timing allRows;
    model.Search(u"m");
    model.SearchLocal();
    bench::Measure(allRows, [&] {
        for (size_t row = 0; row < model.ResultCount(); ++row)
            shownBytes += model.Result(row).name.size();
    });
    std::printf("all %zu rows of \"m\" made once: %.1f ms\n", model.ResultCount(),
                allRows.wall * 1e3);
    std::error_code error;
    std::filesystem::remove_all(temp, error);
    return 0;
}
