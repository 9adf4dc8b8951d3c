#include "catalogue/InstalledVersions.h"
#include "catalogue/PackageJob.h"

#include "tests/catalogue/PackageFiles.h"
#include "tests/net/TempFolder.h"
#include "tests/net/ZipFixture.h"
#include "tests/reliability/KillRuns.h"
#include "tests/support/ChildProcess.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace catalogue {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kGallery[] = "门窗";
// Kills in the normal test run; VELMORA_KILL_RUNS sets another count.
constexpr int kShortRuns = 20;

fs::path Helper() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "velmora_package_kill_helper";
}

// A gallery of folders x files, each file's size depending on its place and the seed.
test::Listing MakeListing(int folders, int files, int seed) {
    test::Listing listing;
    for (int f = 0; f < folders; ++f) {
        const std::string folder = "分类" + std::to_string(f) + "/";
        listing[folder] = 0;
        for (int i = 0; i < files; ++i)
            listing[folder + "块" + std::to_string(i) + ".dwg"] =
                static_cast<std::uintmax_t>(2000 + (f * 131 + i * 71 + seed) % 6000);
    }
    return listing;
}

void WritePackage(const fs::path& archive, const test::Listing& listing) {
    std::vector<net::test::ZipEntrySpec> entries{{std::string(kGallery) + "/", "", true}};
    std::mt19937 bytes(7);
    for (const auto& [name, size] : listing) {
        std::string data(size, '\0');
        for (char& byte : data)
            byte = static_cast<char>(bytes() % 16); // compresses a little, as drawings do
        entries.push_back({std::string(kGallery) + "/" + name, std::move(data), true});
    }
    net::test::WriteZip(archive, entries);
}

// Follows the helper's report until unpacking reached percent (or the job ended); true when it did
// before the job ended.
bool WaitForUnpacking(testsupport::ChildProcess& child, int percent) {
    std::string line;
    while (child.WaitForLine("job ", 60s, &line)) {
        if (line.find("job end") != std::string::npos)
            return false;
        if (std::stoi(line.substr(line.rfind(' ') + 1)) >= percent)
            return true;
    }
    return false;
}

// A job killed at seeded random moments of its unpacking and replacement (SIGKILL: no clean-up
// runs) leaves, once the start's recovery ran, the old or the new gallery folder, whole.
TEST(PackageKillTest, AJobKilledWhileReplacingTheGalleryLeavesTheOldOrTheNewOneWhole) {
    ASSERT_TRUE(fs::exists(Helper())) << Helper();
    net::test::TempFolder temp;
    const test::Listing oldGallery = MakeListing(30, 30, 1);
    const test::Listing newGallery = MakeListing(40, 40, 2);
    WritePackage(temp / "package.zip", newGallery);
    const fs::path data = temp / "Halvorsund";
    const fs::path gallery = data / kGallery;

    auto start = [&] {
        fs::remove_all(data);
        test::MakeFolder(gallery, oldGallery);
        EXPECT_TRUE(RecordInstalledVersion(data, u"门窗", u"1"));
        return std::make_unique<testsupport::ChildProcess>(
            Helper(), std::vector<std::string>{data.string(), (temp / "package.zip").string(),
                                               kGallery, "2", (temp / "service").string()});
    };
    // One job left alone measures how long the replacement takes after the last unpacking
    // report: the flush, the swap and the old folder's deletion.
    auto whole = start();
    ASSERT_TRUE(WaitForUnpacking(*whole, 99));
    const auto lastReport = std::chrono::steady_clock::now();
    ASSERT_EQ(whole->WaitForExit(60s), 0) << whole->Output();
    const auto tail = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - lastReport);
    ASSERT_EQ(test::ListFolder(gallery), newGallery);
    ASSERT_EQ(InstalledVersion(data, u"门窗"), 2);

    // Half the kills fall at a random point of the unpacking, half after its last report. The
    // moments come from VELMORA_KILL_SEED when it is set.
    const int runs = reliability::KillRuns(kShortRuns);
    const uint32_t seed = reliability::KillSeed(20261216);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 moments(seed);
    int intact = 0, old = 0, fresh = 0, killed = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        const bool late = run % 2 == 1;
        const int percent = late ? 99 : static_cast<int>(moments() % 100);
        const auto delay =
            late ? std::chrono::milliseconds(moments() % (tail.count() * 6 / 5 + 1)) : 0ms;
        auto child = start();
        ASSERT_TRUE(child->Started());
        if (WaitForUnpacking(*child, percent)) {
            std::this_thread::sleep_for(delay);
            killed += child->IsRunning();
        }
        child->Kill();
        RecoverInterruptedPackages(data);

        const test::Listing found = test::ListFolder(gallery);
        const bool isOld = found == oldGallery;
        const bool isNew = found == newGallery;
        EXPECT_TRUE(isOld || isNew) << "killed at " << percent << "% + " << delay.count()
                                    << " ms: " << found.size() << " items";
        // The version follows the folder: the new one is recorded only after the swap.
        if (isOld)
            EXPECT_EQ(InstalledVersion(data, u"门窗"), 1);
        EXPECT_FALSE(fs::exists(StagingPath(data, u"门窗")));
        EXPECT_FALSE(fs::exists(SetAsidePath(data, u"门窗")));
        intact += isOld || isNew;
        old += isOld;
        fresh += isNew;
    }
    std::printf("package job kills: %d of %d runs whole afterwards (%d old, %d new; %d killed "
                "before the job ended; %lld ms from the last unpacking report to the end)\n",
                intact, runs, old, fresh, killed, static_cast<long long>(tail.count()));
    EXPECT_EQ(intact, runs);
}

} // namespace
} // namespace catalogue
