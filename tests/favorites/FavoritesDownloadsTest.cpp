#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "favorites/FavoritesDownloads.h"

namespace favorites {
namespace {

using Path = std::filesystem::path;

// A list of shown items: index → drawing (items missing from the map are not visible).
auto Shown(std::map<int, Path> items) {
    return [items = std::move(items)](int index) -> std::optional<Path> {
        const auto at = items.find(index);
        return at == items.end() ? std::nullopt : std::optional<Path>(at->second);
    };
}

std::vector<Path> Drain(FavoritesDownloads& queue) {
    std::vector<Path> started;
    while (std::optional<Path> next = queue.Next())
        started.push_back(*next);
    return started;
}

// Reports are kept once each and checked in ascending order; invisible items and the
// advertisement tile (no path) are passed over; the reports are forgotten after the check.
TEST(FavoritesDownloads, TheCheckQueuesTheVisibleReportedItemsInOrderOnce) {
    FavoritesDownloads queue;
    for (int index : {3, 1, 3, 0, 9, 1})
        queue.Report(index);
    EXPECT_EQ(queue.Reported(), (std::vector<int>{3, 1, 0, 9}));
    EXPECT_EQ(queue.Check(Shown({{0, ""}, {1, "a.dwg"}, {3, "c.dwg"}})), 2u);
    EXPECT_TRUE(queue.Reported().empty());
    EXPECT_EQ(Drain(queue), (std::vector<Path>{"a.dwg", "c.dwg"}));
}

// At most six run; a drawing pending or running is not queued again; a finished one may be.
TEST(FavoritesDownloads, SixRunAtATimeAndADrawingOnItsWayIsNotAskedForTwice) {
    FavoritesDownloads queue;
    std::map<int, Path> items;
    for (int i = 0; i < 8; ++i) {
        items[i] = "b" + std::to_string(i) + ".dwg";
        queue.Report(i);
    }
    ASSERT_EQ(queue.Check(Shown(items)), 8u);
    EXPECT_EQ(Drain(queue).size(), FavoritesDownloads::kMaxRunning);
    EXPECT_EQ(queue.PendingCount(), 2u);

    queue.Report(0); // running
    queue.Report(7); // pending
    EXPECT_EQ(queue.Check(Shown(items)), 0u);

    queue.Finished("b0.dwg");
    EXPECT_EQ(Drain(queue), (std::vector<Path>{"b6.dwg"}));
    queue.Report(0);
    EXPECT_EQ(queue.Check(Shown(items)), 1u);
    EXPECT_EQ(queue.PendingCount(), 2u);
}

} // namespace
} // namespace favorites
