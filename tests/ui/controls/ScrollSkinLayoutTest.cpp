#include <gtest/gtest.h>

#include <vector>

#include "ui/controls/ScrollSkinLayout.h"

using platform::Rect;
using ui::ListBar;
using ui::SkinPiece;

namespace {

TEST(ListBar, ThumbShowsTheVisibleShareBetweenTheArrowAreas) {
    // clang-format off
    struct Case {
        const char* what;
        int content;
        int scroll;
        ListBar bar;
    } cases[] = {
        {.what = "fits: no bar", .content = 343, .scroll = 0, .bar = {}},
        {.what = "top", .content = 1120, .scroll = 0, .bar = {true, {611, 0, 617, 343}, 6, 107}},
        {.what = "bottom", .content = 1120, .scroll = 777, .bar = {true, {611, 0, 617, 343}, 236, 337}},
        {.what = "beyond the bottom", .content = 1120, .scroll = 9999, .bar = {true, {611, 0, 617, 343}, 236, 337}},
        {.what = "long content keeps a thumb as long as the bar is wide", .content = 560000, .scroll = 0, .bar = {true, {611, 0, 617, 343}, 6, 12}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::ComputeListBar({617, 343}, c.content, c.scroll, 6), c.bar) << c.what;
}

TEST(ListBar, DraggingTheThumbTopGivesTheScrollBack) {
    for (int scroll : {0, 100, 388, 777}) {
        ListBar bar = ui::ComputeListBar({617, 343}, 1120, scroll, 6);
        int back = ui::ScrollForThumbTop(bar, 1120, 343, bar.thumbTop);
        EXPECT_NEAR(back, scroll, 4) << scroll;
    }
    ListBar bar = ui::ComputeListBar({617, 343}, 1120, 0, 6);
    EXPECT_EQ(ui::ScrollForThumbTop(bar, 1120, 343, -50), 0);
    EXPECT_EQ(ui::ScrollForThumbTop(bar, 1120, 343, 5000), 777);
}

TEST(ScrollSkin, PiecesCoverCapsTrackAndAThumbReachingOverTheArrowAreas) {
    ListBar bar = ui::ComputeListBar({617, 343}, 1120, 0, 6);
    std::vector<SkinPiece> expected = {
        {ui::kScrollTopCap, {0, 0, 6, 6}},        {ui::kScrollBottomCap, {0, 337, 6, 343}},
        {ui::kScrollTrack, {0, 6, 6, 337}},       {ui::kScrollThumbTop, {0, 0, 6, 3}},
        {ui::kScrollThumbMiddle, {0, 3, 6, 110}}, {ui::kScrollThumbBottom, {0, 110, 6, 113}},
        {ui::kScrollGrip, {0, 53, 6, 59}},
    };
    EXPECT_EQ(ui::ScrollSkinPieces(bar), expected);
}

TEST(ScrollSkin, ShortBarsDrawNoThumbAndHiddenBarsNothing) {
    ListBar shortBar{true, {0, 0, 6, 45}, 6, 20};
    std::vector<SkinPiece> pieces = ui::ScrollSkinPieces(shortBar);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[2], (SkinPiece{ui::kScrollTrack, {0, 6, 6, 39}}));
    ListBar tallEnough{true, {0, 0, 6, 46}, 6, 20};
    EXPECT_EQ(ui::ScrollSkinPieces(tallEnough).size(), 7u);
    EXPECT_TRUE(ui::ScrollSkinPieces(ListBar{}).empty());
}

} // namespace
