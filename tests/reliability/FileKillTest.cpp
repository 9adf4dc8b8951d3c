#include "tests/net/TempFolder.h"
#include "tests/reliability/FileWriters.h"
#include "tests/reliability/KillRuns.h"
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace reliability {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kShortRuns = 10;
constexpr uint32_t kFirstSeed = 20261216;
// How long a helper may take to start, and to write two states on the first run; beyond it the
// helper counts as hung, is killed and the test fails.
constexpr auto kRunDeadline = 60s;

fs::path Helper() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "velmora_file_writer_helper";
}

// True for a temporary file a replacing writer makes beside its target: "." followed by the
// target's name (perhaps shortened), "." and sixteen hexadecimal digits. No loader reads such a
// name: each reads its file by its exact name, and folder listings take only ".dwg" files.
bool IsTempName(const std::string& name) {
    constexpr size_t kTail = 17;
    if (name.size() < kTail + 2 || name.front() != '.' || name[name.size() - kTail] != '.')
        return false;
    return std::all_of(name.end() - 16, name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A folder as the next start finds it.
struct Snapshot {
    std::set<std::string> entries;      // paths below the folder, temporary files left out
    std::vector<std::string> leftovers; // temporary files
    std::optional<std::string> bytes;   // the target's; nothing when it is missing
    std::string loaded;                 // what the production loader reads
    bool operator==(const Snapshot& other) const {
        return entries == other.entries && bytes == other.bytes && loaded == other.loaded;
    }
};

Snapshot Take(const FileWriter& writer, const fs::path& folder) {
    Snapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && IsTempName(entry.path().filename().string()))
            snapshot.leftovers.push_back(relative);
        else
            snapshot.entries.insert(relative);
    }
    if (fs::exists(writer.Target()))
        snapshot.bytes = net::test::ReadFile(writer.Target());
    snapshot.loaded = writer.Load();
    return snapshot;
}

std::string Describe(const Snapshot& snapshot) {
    std::string text =
        snapshot.bytes ? std::to_string(snapshot.bytes->size()) + " bytes" : std::string("no file");
    text += ", " + std::to_string(snapshot.entries.size()) + " entries, loads " +
            std::to_string(snapshot.loaded.size()) + " bytes of text";
    return text;
}

void Reset(const fs::path& folder) {
    fs::remove_all(folder);
    fs::path service = folder;
    service += "-service";
    fs::remove_all(service);
}

// The states of one seed, each made once in a fresh folder: Prepare, then Write(k).
class References {
public:
    References(std::string name, fs::path folder, uint32_t seed)
        : m_name(std::move(name)), m_folder(std::move(folder)), m_seed(seed) {}

    const Snapshot& State(int k) {
        const int period = MakeWriter(m_name, m_folder, m_seed)->Period();
        const int key = period > 0 && k >= 0 ? k % period : k;
        auto found = m_states.find(key);
        if (found != m_states.end())
            return found->second;
        Reset(m_folder);
        const auto writer = MakeWriter(m_name, m_folder, m_seed);
        writer->Prepare();
        const auto start = Clock::now();
        if (k >= 0)
            EXPECT_TRUE(writer->Write(k)) << "state " << k;
        m_writeTime = std::max(m_writeTime, Clock::now() - start);
        return m_states.emplace(key, Take(*writer, m_folder)).first->second;
    }
    // The longest write among the states made so far.
    Clock::duration WriteTime() const { return m_writeTime; }

private:
    std::string m_name;
    fs::path m_folder;
    uint32_t m_seed;
    std::map<int, Snapshot> m_states;
    Clock::duration m_writeTime{};
};

// The last state the helper reported written; first - 1 when none.
int LastDone(const std::string& output, int first) {
    int last = first - 1;
    size_t at = 0;
    while ((at = output.find("done ", at)) != std::string::npos) {
        last = std::stoi(output.substr(at + 5));
        at += 5;
    }
    return last;
}

class FileKillTest : public ::testing::TestWithParam<std::string> {};

// The writer of each file, killed (SIGKILL: nothing cleans up) at a seeded random moment while it
// loops writing one state after the other, leaves exactly the last state it reported written or
// the one it was writing, whole: the same bytes as that state written in a fresh folder, the same
// folder entries, and the production loader reads the same. Temporary files it may leave carry
// names that nothing reads.
TEST_P(FileKillTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    ASSERT_TRUE(fs::exists(Helper())) << Helper();
    const std::string& name = GetParam();
    const int runs = KillRuns(kShortRuns);
    const uint32_t firstSeed = KillSeed(kFirstSeed);
    net::test::TempFolder temp;
    const fs::path folder = temp / "run";
    const auto began = Clock::now();
    int whole = 0, atLast = 0, atNext = 0, leftovers = 0, writesDone = 0;
    Clock::duration longestWrite{};

    for (int run = 0; run < runs; ++run) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(run);
        SCOPED_TRACE(name + ", seed " + std::to_string(seed) + " (replay: VELMORA_KILL_SEED=" +
                     std::to_string(seed) + " VELMORA_KILL_RUNS=1)");
        // The states are made in the run's own folder (the files may hold their own paths),
        // before the run and after the kill.
        References references(name, folder, seed);
        const int first = MakeWriter(name, folder, seed)->FirstState();
        references.State(first);
        Reset(folder);
        auto writer = MakeWriter(name, folder, seed);
        writer->Prepare();
        if (first > 0)
            ASSERT_TRUE(writer->Write(first - 1));
        longestWrite = std::max(longestWrite, references.WriteTime());
        std::mt19937 moments(seed);
        const auto span =
            std::chrono::duration_cast<std::chrono::microseconds>(references.WriteTime() * 3);
        const auto delay = std::chrono::microseconds(moments() % (span.count() + 1));

        testsupport::ChildProcess child(
            Helper(), {name, folder.string(), std::to_string(seed), std::to_string(first)});
        ASSERT_TRUE(child.Started());
        if (!child.WaitForLine("go", kRunDeadline)) {
            child.Kill();
            FAIL() << "the helper was not ready within 60 s: " << child.Output();
        }
        // The first run also shows that the writer keeps writing, not hanging on its first file.
        if (run == 0 && !child.WaitForLine("done " + std::to_string(first + 1), kRunDeadline)) {
            child.Kill();
            FAIL() << "the helper wrote fewer than two states within 60 s: " << child.Output();
        }
        std::this_thread::sleep_for(delay);
        const bool wasRunning = child.IsRunning();
        child.Kill();
        while (child.ReadSome(0ms)) {
        }
        ASSERT_TRUE(wasRunning) << "the helper ended by itself: " << child.Output();

        const int last = LastDone(child.Output(), first);
        writesDone += last - first + 1;
        const Snapshot found = Take(*writer, folder);
        writer.reset();
        leftovers += static_cast<int>(found.leftovers.size());
        const bool isLast = found == references.State(last);
        const bool isNext = !isLast && found == references.State(last + 1);
        EXPECT_TRUE(isLast || isNext)
            << "killed " << delay.count() << " us after the helper was ready, state " << last
            << " written; found " << Describe(found) << "; state " << last << " is "
            << Describe(references.State(last)) << ", state " << last + 1 << " is "
            << Describe(references.State(last + 1));
        whole += isLast || isNext;
        atLast += isLast;
        atNext += isNext;
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    std::printf("kill test %s: %d of %d runs whole (%d the last reported state, %d the one being "
                "written); %d writes completed in all; %d temporary files left; longest write "
                "%.1f ms; %.1f s\n",
                name.c_str(), whole, runs, atLast, atNext, writesDone, leftovers,
                std::chrono::duration<double, std::milli>(longestWrite).count(),
                double(took.count()) / 1000.0);
    EXPECT_EQ(whole, runs);
}

std::string ParamName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, FileKillTest, ::testing::ValuesIn(WriterNames()), ParamName);

} // namespace
} // namespace reliability
