#include "catalogue/PackageProgress.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

TEST(PackageProgressTest, DownloadFillsTheFirstSixtyWithEightAsTheLeast) {
    struct Case {
        std::int64_t size;
        std::int64_t bytes;
        std::optional<int> position;
    };
    const Case cases[] = {
        {1000000, 500000, 30},
        {1000000, 50000, 8},
        {1000000, 0, 8},
        {1000000, 1000000, 60},
        {1000000, 999999, 59},
        {3, 1, 20},
        {200000000000, 100000000000, 30}, // beyond 32 bits
        {1000000, 5000000, 100},          // more than announced stays in the control's range
        {0, 500000, std::nullopt},
        {-1, 500000, std::nullopt},
    };
    base::FakeClock clock;
    PackageProgress progress(clock);
    for (const Case& c : cases) {
        EXPECT_EQ(progress.Start(c.size), 8);
        EXPECT_EQ(progress.OnDownload(c.bytes), c.position) << c.size << " at " << c.bytes;
    }
}

TEST(PackageProgressTest, UnpackingFillsTheLastFortyAtMostEveryFourHundredMilliseconds) {
    base::FakeClock clock;
    clock.Set(10000);
    PackageProgress progress(clock);
    progress.Start(1000000);
    EXPECT_EQ(progress.OnUnpack(50), 80) << "the first is accepted";
    clock.Advance(399);
    EXPECT_EQ(progress.OnUnpack(60), std::nullopt);
    clock.Advance(1);
    EXPECT_EQ(progress.OnUnpack(100), 100);
    clock.Advance(200);
    EXPECT_EQ(progress.OnUnpack(99), std::nullopt) << "counted from the last accepted one";
    clock.Advance(200);
    EXPECT_EQ(progress.OnUnpack(99), 99);
    clock.Advance(400);
    EXPECT_EQ(progress.OnUnpack(0), 60);
    clock.Advance(400);
    EXPECT_EQ(progress.OnUnpack(250), 100) << "never beyond the end";
    clock.Advance(400);
    EXPECT_EQ(progress.OnUnpack(-200), std::nullopt) << "below the control's range";
}

TEST(PackageProgressTest, StartLetsTheNextJobsFirstUnpackingPostThrough) {
    base::FakeClock clock;
    PackageProgress progress(clock);
    progress.Start(10);
    EXPECT_EQ(progress.OnUnpack(10), 64);
    clock.Advance(100);
    EXPECT_EQ(progress.OnUnpack(20), std::nullopt);
    progress.Start(10);
    EXPECT_EQ(progress.OnUnpack(20), 68);
}

} // namespace
} // namespace catalogue
