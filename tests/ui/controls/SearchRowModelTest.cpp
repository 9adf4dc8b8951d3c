#include <gtest/gtest.h>

#include <string>

#include "ui/controls/SearchRowModel.h"

namespace {

using platform::Point;
using platform::Rect;

TEST(SearchRowModel, ShownNameDropsOnlyAFinalDwgOfAnyCase) {
    // clang-format off
    struct Case {
        std::u16string_view name;
        std::u16string_view shown;
    } cases[] = {
        {u"Door.DWG",         u"Door"},
        {u"双扇门.dwg",        u"双扇门"},
        {u"Window.Dwg",       u"Window"},
        {u"plan.dwg.bak",     u"plan.dwg.bak"},
        {u"a.dwg.dwg",        u"a.dwg"},
        {u"Sofa.dxf",         u"Sofa.dxf"},
        {u".dwg",             u""},
        {u"dwg",              u"dwg"},
        {u"",                 u""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::ShownName(c.name), c.shown) << std::string(c.name.begin(), c.name.end());
}

TEST(SearchRowModel, PlaceShowsTheCategoryAfterItsFirstDoubleDot) {
    // clang-format off
    struct Case {
        std::u16string_view gallery;
        std::u16string_view category;
        std::u16string_view place;
    } cases[] = {
        {u"建筑门窗", u"a..b",       u"建筑门窗>b"},
        {u"建筑门窗", u"a..b..c",    u"建筑门窗>b..c"},
        {u"建筑门窗", u"平开门",     u"建筑门窗>平开门"},
        {u"建筑门窗", u"门.窗",      u"建筑门窗>门.窗"},
        {u"我的收藏", u"..常用",     u"我的收藏>常用"},
        {u"我的收藏", u"常用..",     u"我的收藏>"},
        {u"",         u"",           u">"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::PlaceText(c.gallery, c.category), c.place);
}

TEST(SearchRowModel, ProgressFillsItsShareBetweenTheMinimumAndTheBar) {
    // clang-format off
    struct Case {
        int bar, percent, minimum, width;
    } cases[] = {
        {91,   3,  8,  8},  // 2.73 pixels would not show: the minimum
        {91,   0,  8,  8},
        {91,  50,  8, 45},
        {91, 100,  8, 91},  // full
        {91, 140,  8, 91},  // never past the bar
        {91,  -5,  8,  8},
        {182,  3, 16, 16},  // the minimum scales with the bar
        {6,   50,  8,  6},  // a bar narrower than the minimum is filled whole
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::ProgressFillWidth(c.bar, c.percent, c.minimum), c.width)
            << c.bar << " at " << c.percent << "%";
}

TEST(SearchRowModel, ButtonsAreHitInsideTheirAreasOnly) {
    // clang-format off
    struct Case {
        float scale;
        Point point;
        int button;
    } cases[] = {
        {1.0f, {570, 17}, 1},  // top-left corner of the first area
        {1.0f, {629, 40}, 1},  // its last pixel
        {1.0f, {630, 40}, 0},  // right edge: outside
        {1.0f, {600, 41}, 0},  // bottom edge: outside
        {1.0f, {600, 16}, 0},
        {1.0f, {635, 30}, 0},  // between the two areas
        {1.0f, {640, 17}, 2},
        {1.0f, {699, 40}, 2},
        {1.0f, {700, 30}, 0},
        {1.0f, {100, 20}, 0},  // the name
        {2.0f, {1140, 34}, 1}, // 570, 17 at scale 2
        {2.0f, {1139, 34}, 0},
        {2.0f, {1399, 81}, 2},
        {1.5f, {855, 25}, 1},  // trunc(570 x 1.5), trunc(17 x 1.5)
        {1.5f, {854, 25}, 0},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ui::SearchRowButtonAt(c.point, ui::LayOutSearchRow(c.scale)), c.button)
            << c.scale << " (" << c.point.x << ", " << c.point.y << ")";
}

TEST(SearchRowModel, LayoutScalesEachEdgeOnItsOwn) {
    const ui::SearchRowLayout one = ui::LayOutSearchRow(1.0f);
    EXPECT_EQ(one.thumbnail, (Rect{0, 0, 90, 60}));
    EXPECT_EQ(one.doubleClick, (Rect{0, 0, 420, 60}));
    EXPECT_EQ(one.progressBar, (Rect{589, 24, 680, 32}));
    EXPECT_EQ(one.warning, (Rect{555, 24, 569, 38}));
    EXPECT_EQ(one.progressMinimum, 8);
    const ui::SearchRowLayout odd = ui::LayOutSearchRow(1.25f);
    EXPECT_EQ(odd.thumbnail, (Rect{0, 0, 112, 75}));
    EXPECT_EQ(odd.secondButton, (Rect{800, 21, 875, 51}));
    EXPECT_EQ(odd.progressMinimum, 10);
}

TEST(SearchRowModel, RightSideFollowsTheStatus) {
    // clang-format off
    struct Case {
        int status;
        bool prefetch;
        ui::SearchRowRight right;
    } cases[] = {
        {0, false, ui::SearchRowRight::CollectAndUse},
        {4, false, ui::SearchRowRight::CollectAndUse},
        {0, true,  ui::SearchRowRight::CollectAndUse},
        {1, false, ui::SearchRowRight::UseOnly},
        {5, true,  ui::SearchRowRight::UseOnly},
        {2, true,  ui::SearchRowRight::PrefetchUse},
        {2, false, ui::SearchRowRight::Downloading},
        {3, false, ui::SearchRowRight::Failed},
        {3, true,  ui::SearchRowRight::Failed},
        {6, false, ui::SearchRowRight::Nothing},
        {-1, false, ui::SearchRowRight::Nothing},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(c.right, ui::RightSideFor(c.status, c.prefetch))
            << c.status << (c.prefetch ? " prefetch" : "");
}

} // namespace
