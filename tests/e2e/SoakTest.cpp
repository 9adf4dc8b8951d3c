#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/TextConvert.h"
#include "catalogue/InstalledVersions.h"
#include "tests/e2e/DesktopRun.h"
#include "tests/e2e/VelmoraRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/VirtualDisplay.h"

using namespace std::chrono_literals;
using testsupport::ChildProcess;

// Velmora under faults and load: the reference service answers every request at random with a
// delay, a stall, a cut or a 500 (or properly), the host floods the window with show messages and
// text requests, and a user clicks through the galleries, downloads and the search tab. Once the
// faults end and things are quiet, Velmora still answers the host, holds no more threads than at
// rest, and every gallery it recorded as installed is whole on disk.
namespace {

using namespace e2e;

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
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

class SoakRun {
public:
    SoakRun() {
        const std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-soak-XXXXXX").string();
        std::string folder = pattern;
        if (::mkdtemp(folder.data()))
            m_serviceData = folder;
    }
    ~SoakRun() {
        if (m_service && m_service->IsRunning()) {
            ::kill(m_service->Pid(), SIGTERM);
            m_service->WaitForExit(10s);
        }
        if (!m_serviceData.empty())
            std::filesystem::remove_all(m_serviceData);
    }

    // The service with random faults, cleared until Faults(true) (the start is not what this run
    // soaks); the shown galleries; the host simulator starting Velmora.
    bool Start() {
        if (m_serviceData.empty() || m_display.Display().empty())
            return false;
        m_service = std::make_unique<ChildProcess>(
            Program("velmora-service"),
            std::vector<std::string>{"--port", "0", "--data", m_serviceData.string(), "--chaos",
                                     std::to_string(m_seed) + ":" + std::to_string(kFaultPercent)});
        std::string line;
        if (!m_service->WaitForLine("listening on http://127.0.0.1:", kLineTimeout, &line))
            return false;
        m_root = line.substr(line.find("http://"));
        if (!Faults(false))
            return false;

        m_home.WriteSettings({{"Rate", "1"}, {"ServiceRoot", m_root}});
        std::string show = "<root>\r\n";
        for (const ShownGallery& gallery : kShown)
            show += std::string("<item>") + gallery.name + "</item>\r\n";
        show += "</root>\r\n";
        FILE* file = std::fopen((m_home.DataFolder() / "Show.xml").c_str(), "w");
        std::fputs(show.c_str(), file);
        std::fclose(file);

        m_host = std::make_unique<ChildProcess>(
            Program("hostsim"),
            std::vector<std::string>{"--velmora", VelmoraProgram().string(), "--class", "家具"},
            m_home.Environment("xcb", m_display.Display()));
        const std::string started = AwaitLineFrom(*m_host, "velmora started pid=", 0);
        const std::string ready = AwaitLineFrom(*m_host, "quorvantel: main window ready", 0);
        if (started.empty() || ready.empty() ||
            AwaitLineFrom(*m_host, "quorvantel: catalogue fetched", 0).empty())
            return false;
        m_pid = std::atoi(started.c_str() + started.find("pid=") + 4);
        m_window = static_cast<std::uint32_t>(
            std::strtoul(ready.c_str() + ready.find("handle ") + 7, nullptr, 10));
        m_host->WriteLine("attach " + std::to_string(m_window));
        const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
        while (!(m_place = WindowPlace(Display(), m_window)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        return m_place.has_value() && m_pid > 0;
    }

    // Puts the service's random faults in force (from the seed's start) or clears them.
    bool Faults(bool on) {
        const size_t from = m_service->Output().size();
        ::kill(m_service->Pid(), on ? SIGUSR2 : SIGUSR1);
        return !AwaitLineFrom(*m_service, on ? "faults restored" : "faults cleared", from).empty();
    }

    // Lets the process settle: reads output for a while.
    void Quiet(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until)
            m_host->ReadSome(50ms);
    }

    bool Click(platform::Point units) {
        Drain();
        return Input(Display(), {"click", std::to_string(m_place->left + units.x),
                                 std::to_string(m_place->top + units.y)});
    }
    bool Key(const std::string& key) {
        Drain();
        return Input(Display(), {"key", key});
    }
    // Keeps the pipe from the host simulator and Velmora flowing.
    void Drain() {
        while (m_host->ReadAvailable()) {
        }
    }

    std::string Output() const { return m_host ? m_host->Output() : "no host simulator"; }
    const std::string& Display() const { return m_display.Display(); }
    ChildProcess& Host() { return *m_host; }
    ChildProcess& Service() { return *m_service; }
    pid_t Pid() const { return m_pid; }
    std::uint32_t Window() const { return m_window; }
    std::filesystem::path DataFolder() const { return m_home.DataFolder(); }
    const std::filesystem::path& ServiceData() const { return m_serviceData; }
    const std::string& Root() const { return m_root; }
    unsigned Seed() const { return m_seed; }

private:
    testsupport::VirtualDisplay m_display{kScreenWidth, kScreenHeight};
    VelmoraHome m_home;
    std::filesystem::path m_serviceData;
    std::unique_ptr<ChildProcess> m_service;
    std::unique_ptr<ChildProcess> m_host;
    std::string m_root;
    pid_t m_pid = 0;
    std::uint32_t m_window = 0;
    std::optional<platform::Rect> m_place;
    unsigned m_seed = SoakSeed();
};

// The lines of output from offset `from` on that start with `start`.
int CountLines(const std::string& output, const std::string& start, size_t from) {
    int count = 0;
    for (size_t at = from, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
        count += output.compare(at, start.size(), start) == 0;
    return count;
}

TEST(SoakTest, VelmoraKeepsWorkingUnderFaultsAndLoad) {
    const int seconds = SoakSeconds();
    SoakRun run;
    ASSERT_TRUE(run.Start()) << run.Output();
    ChildProcess& host = run.Host();

    // At rest: the window shown, the catalogue fetched, nothing under way.
    run.Quiet(3s);
    const int threadsAtRest = ThreadCount(run.Pid());
    const std::string threadsAtRestNames = ThreadNames(run.Pid());
    ASSERT_GT(threadsAtRest, 0);

    // The soak: faults on, the host's flood, and the user's clicks until the flood ends.
    ASSERT_TRUE(run.Faults(true)) << run.Service().Output();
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
                run.Quiet(250ms);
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
    ASSERT_TRUE(run.Faults(false)) << run.Service().Output();

    // Quiet: the faults are over; requests still waiting on a stall end within its wait.
    ASSERT_TRUE(run.Key("Escape"));
    run.Quiet(4s);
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
        run.Quiet(500ms);
    const auto settledMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - settling)
                               .count();
    EXPECT_LE(threadsAfter, threadsAtRest)
        << "at rest:" << threadsAtRestNames << "\nafter:" << ThreadNames(run.Pid());
    // The window after the soak, for a person to look at.
    EXPECT_FALSE(Capture(run.Display(), run.Window(), BuildFolder() / "soak-after.png").IsNull());

    // The host ends Velmora.
    const size_t endFrom = host.Output().size();
    ASSERT_TRUE(host.WriteLine("msg 3044 2 hwnd"));
    EXPECT_FALSE(AwaitLineFrom(host, "velmora exited status=0", endFrom, 15s).empty())
        << run.Output().substr(endFrom);
    host.WriteLine("quit");
    host.WaitForExit(10s);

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
            LibraryGallery(run.ServiceData(), name);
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
                seconds, run.Seed(), kFaultPercent, clicks, requests, replies, downloaded, failed,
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
