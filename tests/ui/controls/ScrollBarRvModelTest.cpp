#include <gtest/gtest.h>

#include "ui/controls/ScrollBarRvModel.h"

using ui::ScrollBarPart;
using ui::ScrollBarRvModel;
using ui::ScrollRange;

namespace {

ScrollBarRvModel Bar(int height, ScrollRange range, float scale = 1.0f) {
    ScrollBarRvModel bar(scale);
    bar.SetSize(height, 6);
    bar.SetRange(range);
    return bar;
}

TEST(ScrollBarRvModel, ThumbLengthAndPlaceFollowRangePageAndPosition) {
    // clang-format off
    struct Case {
        const char* what;
        int height;
        ScrollRange range;
        float scale;
        int length;
        int start;
    } cases[] = {
        {.what = "page share of the track", .height = 300, .range = {0, 100, 10, 0}, .scale = 1, .length = 26, .start = 20},
        {.what = "half way", .height = 300, .range = {0, 100, 10, 50}, .scale = 1, .length = 26, .start = 137},
        {.what = "at the end the thumb meets the arrow", .height = 300, .range = {0, 100, 10, 100}, .scale = 1, .length = 26, .start = 254},
        {.what = "range shorter than the page", .height = 300, .range = {0, 5, 10, 0}, .scale = 1, .length = 173, .start = 20},
        {.what = "at least ten units", .height = 56, .range = {0, 1000, 10, 0}, .scale = 1, .length = 10, .start = 20},
        {.what = "below 56 units no thumb", .height = 55, .range = {0, 100, 10, 0}, .scale = 1, .length = 0, .start = 20},
        {.what = "50 units high", .height = 50, .range = {0, 100, 10, 100}, .scale = 1, .length = 0, .start = 30},
        {.what = "scaled arrows and minimum", .height = 600, .range = {0, 100, 10, 0}, .scale = 2, .length = 52, .start = 40},
        {.what = "scaled bar below 56 units", .height = 111, .range = {0, 100, 10, 0}, .scale = 2, .length = 0, .start = 40},
        {.what = "negative minimum", .height = 300, .range = {-50, 50, 10, 0}, .scale = 1, .length = 26, .start = 137},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScrollBarRvModel bar = Bar(c.height, c.range, c.scale);
        EXPECT_EQ(bar.ThumbLength(), c.length) << c.what;
        EXPECT_EQ(bar.ThumbStart(), c.start) << c.what;
    }
}

TEST(ScrollBarRvModel, ShownOnlyWhenTheRangeHasRoom) {
    EXPECT_TRUE(Bar(300, {0, 1, 10, 0}).IsShown());
    EXPECT_FALSE(Bar(300, {7, 7, 10, 7}).IsShown());
    EXPECT_FALSE(Bar(300, {10, 0, 10, 0}).IsShown());
    EXPECT_EQ(Bar(300, {7, 7, 10, 7}).ThumbStart(), 20) << "no division by an empty range";
}

TEST(ScrollBarRvModel, PartsAlongTheBar) {
    // clang-format off
    struct Case {
        int pos;
        int along;
        ScrollBarPart part;
    } cases[] = {
        {.pos = 0, .along = 0, .part = ScrollBarPart::FirstArrow},
        {.pos = 0, .along = 19, .part = ScrollBarPart::FirstArrow},
        {.pos = 0, .along = 20, .part = ScrollBarPart::Thumb},
        {.pos = 0, .along = 45, .part = ScrollBarPart::Thumb},
        {.pos = 0, .along = 46, .part = ScrollBarPart::TrackAfter},
        {.pos = 50, .along = 136, .part = ScrollBarPart::TrackBefore},
        {.pos = 50, .along = 137, .part = ScrollBarPart::Thumb},
        {.pos = 50, .along = 279, .part = ScrollBarPart::TrackAfter},
        {.pos = 50, .along = 280, .part = ScrollBarPart::SecondArrow},
        {.pos = 50, .along = 299, .part = ScrollBarPart::SecondArrow},
        {.pos = 50, .along = 300, .part = ScrollBarPart::None},
        {.pos = 50, .along = -1, .part = ScrollBarPart::None},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Bar(300, {0, 100, 10, c.pos}).HitTest(c.along), c.part)
            << "pos " << c.pos << " along " << c.along;
}

TEST(ScrollBarRvModel, StepsMoveOnlyAwayFromTheirEnd) {
    enum Step { LineUp, LineDown, PageUp, PageDown };
    // clang-format off
    struct Case {
        Step step;
        int from;
        bool moved;
        int to;
    } cases[] = {
        {.step = LineUp, .from = 0, .moved = false, .to = 0},
        {.step = LineUp, .from = 5, .moved = true, .to = -10}, // line steps do not clamp
        {.step = LineUp, .from = 40, .moved = true, .to = 25},
        {.step = LineDown, .from = 100, .moved = false, .to = 100},
        {.step = LineDown, .from = 95, .moved = true, .to = 110},
        {.step = LineDown, .from = -10, .moved = true, .to = 5},
        {.step = PageUp, .from = 0, .moved = false, .to = 0},
        {.step = PageUp, .from = 5, .moved = true, .to = 0},
        {.step = PageUp, .from = 50, .moved = true, .to = 41},
        {.step = PageDown, .from = 100, .moved = false, .to = 100},
        {.step = PageDown, .from = 95, .moved = true, .to = 100},
        {.step = PageDown, .from = 50, .moved = true, .to = 59},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScrollBarRvModel bar = Bar(300, {0, 100, 10, c.from});
        bool moved = c.step == LineUp     ? bar.LineUp()
                     : c.step == LineDown ? bar.LineDown()
                     : c.step == PageUp   ? bar.PageUp()
                                          : bar.PageDown();
        EXPECT_EQ(moved, c.moved) << "step " << c.step << " from " << c.from;
        EXPECT_EQ(bar.Pos(), c.to) << "step " << c.step << " from " << c.from;
    }
}

TEST(ScrollBarRvModel, PointerPositionCentresTheThumbAndClamps) {
    ScrollBarRvModel bar = Bar(300, {0, 100, 10, 0}); // thumb 26, free track 234
    // clang-format off
    struct Case {
        int along;
        int pos;
    } cases[] = {
        {.along = 33, .pos = 0},    {.along = 150, .pos = 50},  {.along = 267, .pos = 100},
        {.along = -400, .pos = 0},  {.along = 5000, .pos = 100}, {.along = 91, .pos = 24},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(bar.PosFromPointer(c.along), c.pos) << c.along;
    EXPECT_EQ(Bar(40, {0, 100, 10, 0}).PosFromPointer(30), 0) << "no track to move along";
    EXPECT_EQ(Bar(300, {-20, 20, 10, 0}).PosFromPointer(5000), 20);
}

} // namespace
