#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

#include "ui/controls/ThumbnailRequests.h"

using ui::CellRequest;
using ui::ThumbnailRequests;

namespace {

std::vector<int> Range(int from, int to) {
    std::vector<int> items(std::size_t(to - from + 1));
    std::iota(items.begin(), items.end(), from);
    return items;
}

// A screen the list showed: its items and those of them still without their cell.
struct Screen {
    int from = 0;
    int to = -1;
    std::vector<int> needed;
};

// Hands out every queued request, one reader at a time, and finishes each: the items read, in
// order, all of which are kept.
std::vector<int> ReadAll(ThumbnailRequests& requests) {
    std::vector<int> read;
    while (std::optional<CellRequest> request = requests.Next()) {
        read.push_back(request->index);
        EXPECT_TRUE(requests.Finished(*request)) << "item " << request->index;
    }
    return read;
}

TEST(ThumbnailRequests, OnlyTheScreenShownLastIsReadTopRowFirst) {
    // clang-format off
    struct Case {
        const char* what;
        std::vector<Screen> shown;
        std::vector<int> read;
    } cases[] = {
        {.what = "one screen", .shown = {{0, 7, Range(0, 7)}}, .read = Range(0, 7)},
        {.what = "only the items without their cell", .shown = {{0, 7, {1, 5, 6}}}, .read = {1, 5, 6}},
        {.what = "a screen scrolled past before it was read", .shown = {{0, 7, Range(0, 7)}, {8, 15, Range(8, 15)}}, .read = Range(8, 15)},
        {.what = "a screen scrolled by a row", .shown = {{0, 7, Range(0, 7)}, {4, 11, Range(4, 11)}}, .read = Range(4, 11)},
        {.what = "pages down, then back to the first", .shown = {{0, 7, Range(0, 7)}, {8, 15, Range(8, 15)}, {0, 7, Range(0, 7)}}, .read = Range(0, 7)},
        {.what = "needed items off the screen", .shown = {{4, 7, {2, 5, 9}}}, .read = {5}},
        {.what = "nothing needed", .shown = {{0, 7, Range(0, 7)}, {0, 7, {}}}, .read = {}},
        {.what = "an empty screen", .shown = {{0, -1, {0}}}, .read = {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ThumbnailRequests requests;
        for (const Screen& screen : c.shown)
            requests.Show(screen.from, screen.to, screen.needed);
        EXPECT_EQ(ReadAll(requests), c.read) << c.what;
        EXPECT_TRUE(requests.Idle()) << c.what;
    }
}

TEST(ThumbnailRequests, AtMostTwoReadsRunAtOnceAcrossGenerations) {
    ThumbnailRequests requests;
    requests.Show(0, 7, Range(0, 7));
    std::optional<CellRequest> first = requests.Next();
    std::optional<CellRequest> second = requests.Next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(requests.Next(), std::nullopt) << "both readers busy";
    EXPECT_EQ(requests.Reading(), 2u);
    EXPECT_EQ(requests.Queued(), 6u);

    requests.NewGeneration();
    EXPECT_EQ(requests.Queued(), 0u) << "the old items' queue is dropped";
    requests.Show(0, 7, Range(0, 7));
    EXPECT_EQ(requests.Next(), std::nullopt) << "the old reads still hold both readers";
    EXPECT_FALSE(requests.Finished(*first)) << "a cell of the old items is refused";
    std::optional<CellRequest> next = requests.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, (CellRequest{0, requests.Generation()})) << "item 0 of the new items";
    EXPECT_NE(next->generation, first->generation);
    EXPECT_FALSE(requests.Finished(*second));
    EXPECT_TRUE(requests.Finished(*next));
    EXPECT_FALSE(requests.Finished(*next)) << "a request is finished once";
    EXPECT_FALSE(requests.Finished({3, requests.Generation()})) << "never handed out";
    EXPECT_EQ(ReadAll(requests), Range(1, 7));
}

// Items 0 and 1 are being read when the list changes: whether their cells are kept, and what is
// read after them.
TEST(ThumbnailRequests, CellsReadWhileTheListChangedAreKeptOnlyWhenTheyStillShow) {
    enum Change { SameScreen, ScrolledByARow, ScrolledAway, NewItems };
    // clang-format off
    struct Case {
        const char* what;
        Change change;
        bool keptFirst;
        bool keptSecond;
        std::vector<int> readAfter;
    } cases[] = {
        {.what = "the same screen again", .change = SameScreen, .keptFirst = true, .keptSecond = true, .readAfter = Range(2, 7)},
        {.what = "item 0 scrolled away", .change = ScrolledByARow, .keptFirst = false, .keptSecond = true, .readAfter = Range(2, 8)},
        {.what = "both scrolled away", .change = ScrolledAway, .keptFirst = false, .keptSecond = false, .readAfter = Range(8, 15)},
        {.what = "new items", .change = NewItems, .keptFirst = false, .keptSecond = false, .readAfter = Range(0, 7)},
    };
    // clang-format on
    for (const Case& c : cases) {
        ThumbnailRequests requests;
        requests.Show(0, 7, Range(0, 7));
        std::optional<CellRequest> first = requests.Next();
        std::optional<CellRequest> second = requests.Next();
        ASSERT_TRUE(first && second) << c.what;
        switch (c.change) {
        case SameScreen:
            requests.Show(0, 7, Range(0, 7));
            break;
        case ScrolledByARow:
            requests.Show(1, 8, Range(1, 8));
            break;
        case ScrolledAway:
            requests.Show(8, 15, Range(8, 15));
            break;
        case NewItems:
            requests.NewGeneration();
            requests.Show(0, 7, Range(0, 7));
            break;
        }
        EXPECT_EQ(requests.Finished(*first), c.keptFirst) << c.what;
        EXPECT_EQ(requests.Finished(*second), c.keptSecond) << c.what;
        EXPECT_EQ(ReadAll(requests), c.readAfter) << c.what;
    }
}

} // namespace
