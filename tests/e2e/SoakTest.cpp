#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/TextConvert.h"
#include "catalogue/InstalledVersions.h"
#include "tests/support/DesktopRun.h"
#include "tests/support/HostRun.h"

// Velmora under faults and load: the reference service answers every request at random with a
// delay, a stall, a cut or a 500 (or properly), the host floods the window with show messages and
// text requests, and a user clicks through the galleries, downloads and the search tab. Once the
// faults end and things are quiet, Velmora still answers the host, holds no more threads than at
// rest, and every gallery it recorded as installed is whole on disk.
namespace {

using namespace e2e;

constexpr int kDefaultSoakSeconds = 9;
constexpr int kFloodRate = 100;
// How many requests in a hundred the service spoils while the soak lasts.
constexpr int kFaultPercent = 40;
// How long the thread count may take to come back down once the soak is over.
constexpr auto kSettleTime = 45s;

// The shown galleries, category rows 2 and on, with how many sub-category buttons each shows.
struct ShownGallery {
    const char* name;
    int buttons;
};
constexpr ShownGallery kShown[] = {{"建筑门窗", 12}, {"楼梯电梯", 4},  {"家具", 18},
                                   {"卫浴洁具", 9},  {"园林植物", 18}, {"景观小品", 3}};

// The window's places at Rate 1, in layout units.
constexpr platform::Point kDownload{387, 282};
constexpr platform::Point kSearchEntry{60, 53};
constexpr platform::Point kSearchBack{721, 52};
platform::Point CategoryRow(int row) {
    return {66, 76 + 29 * row + 14};
}
platform::Point SubCategoryButton(int i) {
    return {136 + 68 * (i % 9) + 32, (i < 9 ? 41 : 75) + 12};
}

int SoakSeconds() {
    const char* text = std::getenv("VELMORA_SOAK_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : kDefaultSoakSeconds;
}

// The seed of the service's random faults; VELMORA_SOAK_SEED plays another run's sequence.
unsigned SoakSeed() {
    const char* text = std::getenv("VELMORA_SOAK_SEED");
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261216u;
}

// The text requests of the host's two floods, "WORD:TEXT|...". In the first half the host opens
// galleries (412) faster than the window's category switch waits, so the window shows the last
// one once the flood pauses; VELMORA_SOAK_FLOOD gives other requests for it. In the second half
// the requests change no view (411 without the favorites, 413 the default insert mode), so the
// clicks open galleries and start downloads. 414 is left out: it would hold the search tab.
std::string FloodRequests(int half) {
    const char* text = std::getenv("VELMORA_SOAK_FLOOD");
    if (half == 0)
        return text && *text ? text : "412:家具|411:图库|412:园林植物|412:建筑门窗";
    return "411:图库|413:";
}

int ThreadCount(pid_t pid) {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

// The names of the process's threads, for a report.
std::string ThreadNames(pid_t pid) {
    std::string names;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name;
        if (FILE* comm = std::fopen((it->path() / "comm").c_str(), "r")) {
            char buffer[64] = {};
            if (std::fgets(buffer, sizeof buffer, comm))
                name = buffer;
            std::fclose(comm);
        }
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        names += " " + it->path().filename().native() + ":" + name;
    }
    return names;
}

// Every file below folder, by its path relative to it, with its size; with subFoldersOnly the
// files lying directly in folder stay out (a package holds the sub-folders only).
std::map<std::string, std::uintmax_t> Files(const std::filesystem::path& folder,
                                            bool subFoldersOnly) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
        if (entry.is_regular_file() && !(subFoldersOnly && !relative.has_parent_path()))
            files[relative.native()] = entry.file_size();
    }
    return files;
}

// The service's library folder of a gallery: <data>/library/<type id>/<gallery>.
std::optional<std::filesystem::path> LibraryGallery(const std::filesystem::path& serviceData,
                                                    const std::string& gallery) {
    for (const auto& type : std::filesystem::directory_iterator(serviceData / "library"))
        if (std::filesystem::is_directory(type.path() / gallery))
            return type.path() / gallery;
    return std::nullopt;
}

// What a package job leaves while it runs: the package, its download's temporary file, the
// folder set aside and the private unpacking folder.
bool IsJobLeftover(const std::string& name) {
    return name.ends_with(".zip") || name.find(".zip.") != std::string::npos ||
           name.ends_with("_tempDel") || name.find("_tempNew") != std::string::npos;
}

// A folder of the soak's own under the temporary folder, removed with it; empty when it could not
// be made. The service keeps its library there, so the check of the installed galleries can read
// it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "velmora-soak-XXXXXX").string();
        if (::mkdtemp(folder.data()))
            m_path = folder;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The galleries the user has chosen: kShown, in Show.xml of the data folder.
void WriteShownGalleries(const std::filesystem::path& dataFolder) {
    std::string show = "<root>\r\n";
    for (const ShownGallery& gallery : kShown)
        show += std::string("<item>") + gallery.name + "</item>\r\n";
    show += "</root>\r\n";
    FILE* file = std::fopen((dataFolder / "Show.xml").c_str(), "w");
    std::fputs(show.c_str(), file);
    std::fclose(file);
}

// Lets Velmora settle: reads the output for a while, so that the pipe keeps flowing.
void Quiet(HostRun& run, std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until)
        run.Host().ReadSome(50ms);
}

// The lines of output from offset `from` on that start with `start`.
int CountLines(const std::string& output, const std::string& start, size_t from) {
    int count = 0;
    for (size_t at = from, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
        count += output.compare(at, start.size(), start) == 0;
    return count;
}

TEST(SoakTest, VelmoraKeepsWorkingUnderFaultsAndLoad) {
    const int seconds = SoakSeconds();
    const unsigned seed = SoakSeed();
    const ScratchFolder serviceData; // before the service, so that it outlives the service
    ASSERT_FALSE(serviceData.Path().empty());
    ServiceProcess service({"--data", serviceData.Path().string(), "--chaos",
                            std::to_string(seed) + ":" + std::to_string(kFaultPercent)});
    ASSERT_GT(service.Port(), 0) << service.Output();
    // The start is not what this run soaks: the faults stay cleared until the soak begins.
    ASSERT_TRUE(service.Faults(false)) << service.Output();
    HostRun run(service.Root());
    WriteShownGalleries(run.DataFolder());
    ASSERT_TRUE(run.Start("家具")) << run.Output();
    ChildProcess& host = run.Host();

    // At rest: the window shown, the catalogue fetched, nothing under way.
    Quiet(run, 3s);
    const int threadsAtRest = ThreadCount(run.Pid());
    const std::string threadsAtRestNames = ThreadNames(run.Pid());
    ASSERT_GT(threadsAtRest, 0);

    // The soak: faults on, the host's flood, and the user's clicks until the flood ends.
    ASSERT_TRUE(service.Faults(true)) << service.Output();
    const size_t floodFrom = host.Output().size();
    const int halves[2] = {seconds / 2, seconds - seconds / 2};
    const auto flood = [&](int half) {
        const size_t from = host.Output().size();
        return host.WriteLine("flood " + std::to_string(kFloodRate) + " " +
                              std::to_string(halves[half]) + " " + FloodRequests(half)) &&
               !AwaitLineFrom(host, "flood started", from, 5s).empty();
    };
    ASSERT_TRUE(flood(0)) << run.Output();
    bool secondHalf = false;
    const auto soakEnd = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int clicks = 0;
    for (int round = 0; std::chrono::steady_clock::now() < soakEnd; ++round) {
        const ShownGallery& gallery = kShown[round % std::size(kShown)];
        const int row = 2 + round % static_cast<int>(std::size(kShown));
        std::vector<platform::Point> steps{CategoryRow(row),
                                           SubCategoryButton(round % gallery.buttons), kDownload,
                                           SubCategoryButton((round * 7 + 1) % gallery.buttons)};
        if (round % 3 == 2)
            steps.insert(steps.end(), {kSearchEntry, kSearchBack});
        for (const platform::Point& step : steps) {
            ASSERT_TRUE(run.Click(step));
            ++clicks;
            // The category switch waits 100 ms before it shows the gallery and its offer.
            if (&step == &steps.front())
                Quiet(run, 250ms);
        }
        // A notice ("正在下载或更新，请稍候重试") may stand in front of the window.
        ASSERT_TRUE(run.Key("Escape"));
        if (round == 2) // the window in the soak, for a person to look at
            Capture(run.Display(), run.Window(), BuildFolder() / "soak-during.png");
        if (!secondHalf && CountLines(host.Output(), "flood done", floodFrom) == 1) {
            ASSERT_TRUE(flood(1)) << run.Output();
            secondHalf = true;
        }
    }
    for (const auto deadline = std::chrono::steady_clock::now() + 30s;
         CountLines(host.Output(), "flood done", floodFrom) < (secondHalf ? 2 : 1) &&
         std::chrono::steady_clock::now() < deadline;)
        host.ReadSome(100ms);
    if (!secondHalf) { // the clicks ended before the first flood did
        ASSERT_TRUE(flood(1)) << run.Output();
        for (const auto deadline = std::chrono::steady_clock::now() + 30s;
             CountLines(host.Output(), "flood done", floodFrom) < 2 &&
             std::chrono::steady_clock::now() < deadline;)
            host.ReadSome(100ms);
    }
    // Both floods sent every step.
    int sent = 0;
    const std::string& output = host.Output();
    for (size_t at = output.find("\nflood done sent=", floodFrom); at != std::string::npos;
         at = output.find("\nflood done sent=", at + 1))
        sent += std::atoi(output.c_str() + at + 17);
    EXPECT_EQ(CountLines(output, "flood done", floodFrom), 2) << run.Output();
    EXPECT_EQ(sent, kFloodRate * seconds);
    ASSERT_TRUE(service.Faults(false)) << service.Output();

    // Quiet: the faults are over; requests still waiting on a stall end within its wait.
    ASSERT_TRUE(run.Key("Escape"));
    Quiet(run, 4s);
    EXPECT_EQ(CountLines(host.Output(), "velmora exited", 0), 0) << "Velmora ended in the soak";
    const int requests = kFloodRate * seconds / 2;
    const int replies = CountLines(host.Output(), "reply 41", floodFrom);
    EXPECT_EQ(replies, requests) << "every text request of the flood has its reply";

    // Velmora answers the host at once.
    const size_t askedFrom = host.Output().size();
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(host.WriteLine("copydata 412 家具"));
    EXPECT_EQ(AwaitLineFrom(host, "reply 412", askedFrom, 5s), "reply 412 result=1")
        << run.Output().substr(askedFrom);
    const auto answerMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - asked)
                              .count();

    // No thread is left over from the soak once its work has ended.
    const auto settling = std::chrono::steady_clock::now();
    int threadsAfter = ThreadCount(run.Pid());
    for (const auto deadline = settling + kSettleTime;
         threadsAfter > threadsAtRest && std::chrono::steady_clock::now() < deadline;
         threadsAfter = ThreadCount(run.Pid()))
        Quiet(run, 500ms);
    const auto settledMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - settling)
                               .count();
    EXPECT_LE(threadsAfter, threadsAtRest)
        << "at rest:" << threadsAtRestNames << "\nafter:" << ThreadNames(run.Pid());
    // The window after the soak, for a person to look at.
    EXPECT_FALSE(Capture(run.Display(), run.Window(), BuildFolder() / "soak-after.png").IsNull());

    // The host ends Velmora.
    const size_t endFrom = host.Output().size();
    EXPECT_TRUE(run.End(15s)) << run.Output().substr(endFrom);

    // Every gallery recorded as installed is whole: the files of the service's package, each of
    // its size; nothing of a package job is left in the data folder.
    std::vector<std::string> installed, leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(run.DataFolder())) {
        const std::string name = entry.path().filename().native();
        if (IsJobLeftover(name) || name == "search")
            leftovers.push_back(name);
        if (!entry.is_directory() ||
            catalogue::InstalledVersion(run.DataFolder(), base::Utf8ToUtf16(name)) <= 0)
            continue;
        installed.push_back(name);
        const std::optional<std::filesystem::path> library =
            LibraryGallery(serviceData.Path(), name);
        ASSERT_TRUE(library) << name;
        EXPECT_EQ(Files(entry.path(), false), Files(*library, true)) << name << " is torn";
    }
    EXPECT_EQ(leftovers, std::vector<std::string>{});

    const int downloaded = CountLines(host.Output(), "quorvantel: 下载完成", floodFrom);
    const int failed = CountLines(host.Output(), "quorvantel: 下载失败", floodFrom);
    std::string galleries;
    for (const std::string& name : installed)
        galleries += " " + name;
    std::printf("soak %d s, seed %u, %d%% faults: %d clicks, %d text requests, %d replies; "
                "downloads %d done, %d failed; threads at rest %d, after %d; answer after the "
                "soak %lld ms; threads settled after %lld ms; installed:%s\n",
                seconds, seed, kFaultPercent, clicks, requests, replies, downloaded, failed,
                threadsAtRest, threadsAfter, static_cast<long long>(answerMs),
                static_cast<long long>(settledMs), galleries.c_str());
    // Everything the host and Velmora wrote, for a person to read.
    if (FILE* log = std::fopen((BuildFolder() / "soak-output.txt").c_str(), "w")) {
        std::fwrite(host.Output().data(), 1, host.Output().size(), log);
        std::fclose(log);
    }
    RecordProperty("threads_at_rest", threadsAtRest);
    RecordProperty("threads_after", threadsAfter);
}

} // namespace
