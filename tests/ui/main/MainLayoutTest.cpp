#include <gtest/gtest.h>

#include <ostream>

#include "ui/main/MainLayout.h"

namespace ui {
// Rectangles print as their edges in failure messages.
void PrintTo(const base::Rect& r, std::ostream* out) {
    *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
} // namespace ui

namespace {

using base::Rect;
using ui::MainHit;

TEST(MainLayout, WindowAndRightEdgeButtonsAtEachScale) {
    // clang-format off
    struct Case {
        float scale;
        int width, height;
        base::Rect close, message, statistics;
    } cases[] = {
        {.scale = 1.0f,  .width = 755,  .height = 454, .close = {731, 7, 747, 23},
         .message = {661, 7, 716, 23},   .statistics = {606, 7, 661, 23}},
        // cw - 24 x 1.28 = 966 - 30.72: the edge is truncated once, after the subtraction.
        {.scale = 1.28f, .width = 966,  .height = 581, .close = {935, 8, 955, 28},
         .message = {845, 8, 916, 29},   .statistics = {775, 8, 845, 29}},
        {.scale = 1.5f,  .width = 1132, .height = 681, .close = {1096, 10, 1120, 34},
         .message = {991, 10, 1073, 34}, .statistics = {908, 10, 991, 34}},
        {.scale = 2.0f,  .width = 1510, .height = 908, .close = {1462, 14, 1494, 46},
         .message = {1322, 14, 1432, 46}, .statistics = {1212, 14, 1322, 46}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const ui::MainLayout l = ui::ComputeMainLayout(c.scale);
        EXPECT_EQ(l.clientWidth, c.width);
        EXPECT_EQ(l.clientHeight, c.height);
        EXPECT_EQ(l.closeButton, c.close);
        EXPECT_EQ(l.messageButton, c.message);
        EXPECT_EQ(l.statisticsButton, c.statistics);
    }
}

TEST(MainLayout, ListsAtEachScale) {
    // The thumbnail list is given by its edges, the two lists by corner and size: a size is
    // scaled on its own, so 740 units at 1.28 add 947 pixels to the corner, not 955 - 8 = 947.
    // clang-format off
    struct Case {
        float scale;
        base::Rect thumbnails, results, categories;
    } cases[] = {
        {.scale = 1.0f,  .thumbnails = {133, 72, 745, 415},  .results = {7, 72, 747, 415},
         .categories = {1, 76, 133, 371}},
        {.scale = 1.28f, .thumbnails = {170, 92, 953, 531},  .results = {8, 92, 955, 531},
         .categories = {1, 97, 169, 474}},
        {.scale = 1.5f,  .thumbnails = {199, 108, 1117, 622}, .results = {10, 108, 1120, 622},
         .categories = {1, 114, 199, 556}},
        {.scale = 2.0f,  .thumbnails = {266, 144, 1490, 830}, .results = {14, 144, 1494, 830},
         .categories = {2, 152, 266, 742}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const ui::MainLayout l = ui::ComputeMainLayout(c.scale);
        EXPECT_EQ(l.thumbnailList, c.thumbnails);
        EXPECT_EQ(l.searchResultList, c.results);
        EXPECT_EQ(l.categoryList, c.categories);
    }
}

TEST(MainLayout, BarsStayInsideTheFrame) {
    // clang-format off
    struct Case {
        float scale;
        base::Rect top, bottom;
    } cases[] = {
        {.scale = 1.0f,  .top = {1, 1, 754, 30},   .bottom = {1, 424, 754, 453}},
        // 29 x 1.5 = 43.5: the bar is 43 high and the bottom bar starts 44 above the edge.
        {.scale = 1.5f,  .top = {1, 1, 1131, 44},  .bottom = {1, 637, 1131, 680}},
        {.scale = 1.28f, .top = {1, 1, 965, 38},   .bottom = {1, 543, 965, 580}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const ui::MainLayout l = ui::ComputeMainLayout(c.scale);
        EXPECT_EQ(l.topBar, c.top);
        EXPECT_EQ(l.bottomBar, c.bottom);
    }
}

TEST(MainLayout, SubCategoryButtonsInTwoRowsOfNine) {
    // clang-format off
    struct Case {
        float scale;
        int index;
        base::Rect plain, belowTools;
    } cases[] = {
        {.scale = 1.0f, .index = 0,  .plain = {136, 41, 201, 65},   .belowTools = {136, 79, 201, 103}},
        {.scale = 1.0f, .index = 8,  .plain = {680, 41, 745, 65},   .belowTools = {680, 79, 745, 103}},
        {.scale = 1.0f, .index = 9,  .plain = {136, 75, 201, 99},   .belowTools = {136, 113, 201, 137}},
        {.scale = 1.0f, .index = 17, .plain = {680, 75, 745, 99},   .belowTools = {680, 113, 745, 137}},
        {.scale = 1.5f, .index = 17, .plain = {1020, 112, 1117, 148},
         .belowTools = {1020, 169, 1117, 205}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " button " << c.index);
        const ui::MainLayout l = ui::ComputeMainLayout(c.scale);
        EXPECT_EQ(l.subCategoryButtons[c.index], c.plain);
        EXPECT_EQ(l.subCategoryButtonsBelowTools[c.index], c.belowTools);
    }
}

TEST(MainLayout, ThumbnailListPlacedBySubCategoryCount) {
    // clang-format off
    struct Case {
        float scale;
        int count;
        bool tools;
        base::Rect place;
    } cases[] = {
        {.scale = 1.0f,  .count = 0,  .tools = false, .place = {133, 72, 750, 415}},
        {.scale = 1.0f,  .count = 9,  .tools = false, .place = {133, 72, 750, 415}},
        {.scale = 1.0f,  .count = 10, .tools = false, .place = {133, 106, 750, 415}},
        {.scale = 1.0f,  .count = 3,  .tools = true,  .place = {133, 110, 750, 415}},
        {.scale = 1.0f,  .count = 18, .tools = true,  .place = {133, 144, 750, 415}},
        {.scale = 1.28f, .count = 10, .tools = false, .place = {170, 135, 959, 530}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " count " << c.count << " tools " << c.tools);
        EXPECT_EQ(ui::ThumbnailListPlace(c.scale, c.count, c.tools), c.place);
    }
}

TEST(MainLayout, ButtonsInUseNeverCoverThePlacedList) {
    // Whatever the scale, the rows of sub-category buttons a gallery or favorites folder fills,
    // and the favorites tool buttons, end above the thumbnail list the switch places below them.
    for (float scale : {1.0f, 1.25f, 1.28f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f}) {
        const ui::MainLayout l = ui::ComputeMainLayout(scale);
        for (int count : {1, 9, 10, 18}) {
            for (bool tools : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << scale << " count " << count << " tools " << tools);
                const base::Rect list = ui::ThumbnailListPlace(scale, count, tools);
                const auto& buttons = tools ? l.subCategoryButtonsBelowTools : l.subCategoryButtons;
                EXPECT_LE(buttons[count - 1].bottom, list.top);
                if (tools) {
                    EXPECT_LE(l.addBlock.bottom, buttons[0].top);
                    EXPECT_LE(l.shareFavorites.bottom, list.top);
                }
                EXPECT_LE(list.right, l.clientWidth);
                EXPECT_LE(list.bottom, l.bottomBar.top);
            }
        }
    }
}

TEST(MainLayout, LeftButtonHitAreas) {
    // clang-format off
    struct Case {
        float scale;
        int x, y;
        bool searchTab, downloadShown;
        MainHit hit;
    } cases[] = {
        {.scale = 1.0f,  .x = 400, .y = 29,  .searchTab = false, .downloadShown = false, .hit = MainHit::DragWindow},
        {.scale = 1.0f,  .x = 400, .y = 30,  .searchTab = false, .downloadShown = false, .hit = MainHit::None},
        {.scale = 1.0f,  .x = 5,   .y = 5,   .searchTab = true,  .downloadShown = false, .hit = MainHit::DragWindow},
        {.scale = 1.0f,  .x = 13,  .y = 42,  .searchTab = false, .downloadShown = false, .hit = MainHit::OpenSearchTab},
        {.scale = 1.0f,  .x = 105, .y = 64,  .searchTab = false, .downloadShown = false, .hit = MainHit::OpenSearchTab},
        {.scale = 1.0f,  .x = 106, .y = 50,  .searchTab = false, .downloadShown = false, .hit = MainHit::None},
        {.scale = 1.0f,  .x = 13,  .y = 42,  .searchTab = true,  .downloadShown = false, .hit = MainHit::None},
        {.scale = 1.0f,  .x = 340, .y = 200, .searchTab = false, .downloadShown = true,  .hit = MainHit::DownloadGallery},
        {.scale = 1.0f,  .x = 340, .y = 200, .searchTab = false, .downloadShown = false, .hit = MainHit::None},
        {.scale = 1.0f,  .x = 340, .y = 200, .searchTab = true,  .downloadShown = true,  .hit = MainHit::None},
        {.scale = 1.0f,  .x = 403, .y = 200, .searchTab = false, .downloadShown = true,  .hit = MainHit::None},
        // At 1.28 the entry starts at trunc(16.64), trunc(53.76); the drag area ends at 38.
        {.scale = 1.28f, .x = 16,  .y = 53,  .searchTab = false, .downloadShown = false, .hit = MainHit::OpenSearchTab},
        {.scale = 1.28f, .x = 15,  .y = 53,  .searchTab = false, .downloadShown = false, .hit = MainHit::None},
        {.scale = 1.28f, .x = 900, .y = 37,  .searchTab = false, .downloadShown = false, .hit = MainHit::DragWindow},
        {.scale = 1.28f, .x = 900, .y = 38,  .searchTab = false, .downloadShown = false, .hit = MainHit::None},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " at " << c.x << "," << c.y << " tab "
                                        << c.searchTab << " download " << c.downloadShown);
        const ui::MainLayout l = ui::ComputeMainLayout(c.scale);
        EXPECT_EQ(ui::HitTestMain(l, c.x, c.y, c.searchTab, c.downloadShown), c.hit);
    }
}

} // namespace
