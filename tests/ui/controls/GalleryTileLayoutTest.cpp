#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/Clock.h"
#include "ui/controls/GalleryTileLayout.h"

using platform::Rect;

namespace {

TEST(GalleryTileLayout, FourTilesToARowAndATypeStartsItsOwnRow) {
    std::vector<int> counts{5, 2};
    ui::GalleryTileLayout layout = ui::LayOutGalleryTiles(counts);
    std::vector<Rect> expected{
        {30, 42, 255, 80},    {263, 42, 488, 80}, {496, 42, 721, 80},
        {729, 42, 954, 80},   {30, 88, 255, 126}, // the fifth gallery opens the type's second row
        {30, 166, 255, 204},                      // the next type: 78 below, under its heading
        {263, 166, 488, 204},
    };
    EXPECT_EQ(layout.tiles, expected);
    EXPECT_EQ(layout.headings, (std::vector<std::optional<int>>{32, 32 + 2 * 46 + 32}));
    EXPECT_EQ(layout.contentHeight, 204 + 10) << "10 below the last tile";
}

TEST(GalleryTileLayout, NextHeadingMovesByTheRowsOfTheTypeBefore) {
    // clang-format off
    struct Case {
        int galleries;
        int rows;
    } cases[] = {
        {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<int> counts{c.galleries, 1};
        ui::GalleryTileLayout layout = ui::LayOutGalleryTiles(counts);
        ASSERT_EQ(layout.headings.size(), 2u);
        EXPECT_EQ(layout.headings[1], 32 + c.rows * 46 + 32) << c.galleries << " galleries";
        // The heading's text stands between the last row of the type before and its own tiles.
        Rect heading = ui::HeadingRect(*layout.headings[1]);
        EXPECT_GE(heading.top, layout.tiles[c.galleries - 1].bottom) << c.galleries;
        EXPECT_LE(heading.bottom, layout.tiles.back().top) << c.galleries;
    }
}

// The content reaches 10 below the last row's tiles: scrolled to its end, the last row shows
// whole.
TEST(GalleryTileLayout, ContentEndsTenBelowTheLastTiles) {
    // clang-format off
    struct Case {
        std::vector<int> counts;
        int height;
    } cases[] = {
        {{1},    22 + 68},
        {{4},    22 + 68},
        {{5},    68 + 68},
        {{3, 3}, 100 + 68},
        {{12},   114 + 68},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::LayOutGalleryTiles(c.counts).contentHeight, c.height) << c.counts.size();
}

// A type whose galleries were all left out has no row; a heading of its own would lie over the
// next type's tiles.
TEST(GalleryTileLayout, TypeWithoutGalleriesHasNoHeadingAndTakesNoRoom) {
    std::vector<int> counts{2, 0, 1};
    ui::GalleryTileLayout layout = ui::LayOutGalleryTiles(counts);
    EXPECT_EQ(layout.headings, (std::vector<std::optional<int>>{32, std::nullopt, 110}));
    ASSERT_EQ(layout.tiles.size(), 3u);
    EXPECT_EQ(layout.tiles[2], (Rect{30, 120, 255, 158}));
}

TEST(ToggleGuard, RefusesTogglesWithin200MsOfTheLastAcceptedOne) {
    base::FakeClock clock;
    clock.Set(5000);
    ui::ToggleGuard guard(clock);
    // clang-format off
    struct Step {
        const char* what;
        std::uint64_t advance;
        bool accepted;
    } steps[] = {
        {"the first toggle",                                0,   true},
        {"the second click of a double click",              100, false},
        {"exactly 200 ms after the accepted one",           100, false},
        {"201 ms after it",                                 1,   true},
        {"150 ms after that",                               150, false},
        {"201 ms after the accepted one, not the refused",  51,  true},
    };
    // clang-format on
    for (const Step& step : steps) {
        clock.Advance(step.advance);
        EXPECT_EQ(guard.Accept(), step.accepted) << step.what;
    }
}

TEST(GalleryScroll, WheelStepsFifteenAndStopsAtTheEnds) {
    // clang-format off
    struct Case {
        int pos;
        int notches;
        int pos2;
    } cases[] = {
        {0,   1,  0},   // at the top nothing moves up
        {0,  -1,  15},
        {30,  1,  15},
        {30, -2,  60},
        {10,  1,  0},   // a step past the top stops at it
        {95, -1,  100}, // ... and past the bottom at the bottom
        {100, -1, 100},
        {100, 3,  55},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::WheelScrollPos(c.pos, c.notches, 0, 100), c.pos2)
            << c.pos << " by " << c.notches;
}

TEST(GalleryScroll, ContentFollowsBeyondEightOrEighteenWhileDraggingOrAtAnEnd) {
    // clang-format off
    struct Case {
        int last;
        int pos;
        bool dragging;
        bool follows;
    } cases[] = {
        {50, 58, false, false},
        {50, 59, false, true},
        {50, 41, false, true},
        {50, 68, true,  false},
        {50, 69, true,  true},
        {50, 32, true,  false},
        {5,  0,  true,  true},  // reached the top
        {95, 100, false, true}, // reached the bottom
        {100, 100, false, false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::ContentFollowsScroll(c.last, c.pos, 0, 100, c.dragging), c.follows)
            << c.last << " -> " << c.pos << (c.dragging ? " dragging" : "");
}

} // namespace
