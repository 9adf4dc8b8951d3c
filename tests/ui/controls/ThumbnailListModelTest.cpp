#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/ThumbnailListModel.h"
#include "ui/controls/ViewMessages.h"

using ui::ThumbnailListModel;
using ui::ViewNotice;

namespace {

std::vector<std::filesystem::path> Paths(int count) {
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < count; ++i)
        paths.emplace_back("/blocks/" + std::to_string(i) + ".dwg");
    return paths;
}

// A model whose items 0..count-1 were shown once; own lists which got their own preview.
ThumbnailListModel Shown(int count, const std::vector<int>& own) {
    ThumbnailListModel model;
    model.SetPaths(Paths(count));
    for (int i : model.ItemsToBuild(0, count - 1, count))
        model.CellBuilt(i, std::find(own.begin(), own.end(), i) != own.end());
    return model;
}

constexpr std::uint32_t kView = ui::kMsgViewEvent;
constexpr std::uint32_t kFavorites = ui::kMsgFavoritesEvent;

TEST(ThumbnailListModel, GesturesTurnIntoNotices) {
    ThumbnailListModel model = Shown(6, {2});
    enum Gesture { Press, DoubleOnPicture, DoubleOnLabel, RightPress, Display, DisplayMissing };
    // clang-format off
    struct Case {
        const char* what;
        Gesture gesture;
        int item;
        std::vector<ViewNotice> notices;
    } cases[] = {
        {"press: select, then the second notice", Press, 3, {{kView, 1, 3}, {kView, 22, 3}}},
        {"press on empty space", Press, -1, {}},
        {"double-click on the picture", DoubleOnPicture, 4, {{kView, 3, 4}}},
        {"double-click on the label", DoubleOnLabel, 4, {{kView, 4, 4}}},
        {"double-click on empty space", DoubleOnPicture, -1, {}},
        {"right press once the preview was read", RightPress, 2, {{kFavorites, 8, 2}}},
        {"right press on a default cell", RightPress, 3, {}},
        {"right press on empty space", RightPress, -1, {}},
        {"display of an existing file", Display, 1, {}},
        {"display of a missing file", DisplayMissing, 1, {{kFavorites, 0, 1}}},
        {"display beyond the items", DisplayMissing, 6, {}},
        {"display before the items", DisplayMissing, -1, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<ViewNotice> got;
        std::optional<ViewNotice> one;
        switch (c.gesture) {
        case Press:
            got = model.Press(c.item);
            break;
        case DoubleOnPicture:
        case DoubleOnLabel:
            one = model.DoubleClick(c.item, c.gesture == DoubleOnLabel);
            break;
        case RightPress:
            one = model.RightPress(c.item);
            break;
        case Display:
        case DisplayMissing:
            one = model.DisplayRequested(c.item, c.gesture == Display);
            break;
        }
        if (one)
            got.push_back(*one);
        EXPECT_EQ(got, c.notices) << c.what;
    }
}

TEST(ThumbnailListModel, CellsAreBuiltOncePerItemAndGeneration) {
    ThumbnailListModel model;
    model.SetPaths(Paths(20));
    EXPECT_EQ(model.ItemsToBuild(0, 7, 20), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (int i = 0; i <= 7; ++i)
        model.CellBuilt(i, i != 5); // item 5 has no preview (missing or unreadable)
    EXPECT_EQ(model.ItemsToBuild(0, 7, 20), (std::vector<int>{5})) << "only the default is retried";
    EXPECT_EQ(model.ItemsToBuild(4, 9, 20), (std::vector<int>{5, 8, 9}));
    model.CellBuilt(5, true); // the file arrived
    EXPECT_EQ(model.PreviewFlag(5), 1);
    EXPECT_TRUE(model.ItemsToBuild(0, 7, 20).empty());

    model.SetPaths(Paths(20));
    EXPECT_EQ(model.PreviewFlag(0), 0) << "a new generation starts blank";
    EXPECT_EQ(model.ResidentCells(), 0u);
    EXPECT_EQ(model.ItemsToBuild(0, 1, 20), (std::vector<int>{0, 1}));
}

TEST(ThumbnailListModel, HintsAreClippedToTheItemsAndTheImages) {
    ThumbnailListModel model;
    model.SetPaths(Paths(5));
    EXPECT_EQ(model.ItemsToBuild(-3, 1, 5), (std::vector<int>{0, 1}));
    EXPECT_EQ(model.ItemsToBuild(3, 40, 5), (std::vector<int>{3, 4}));
    EXPECT_EQ(model.ItemsToBuild(0, 4, 2), (std::vector<int>{0, 1})) << "fewer images than items";
    EXPECT_TRUE(model.ItemsToBuild(4, 3, 5).empty());
    EXPECT_TRUE(model.CellBuilt(7, true).empty());
    EXPECT_EQ(model.PreviewFlag(7), 0);

    model.SetPaths({});
    EXPECT_EQ(model.Count(), 0);
    EXPECT_TRUE(model.ItemsToBuild(0, 10, 0).empty());
    EXPECT_TRUE(model.Press(0).empty());
    EXPECT_EQ(model.PathAt(0), std::filesystem::path());
}

TEST(ThumbnailListModel, OwnCellsBeyondTheLimitAreReleasedLeastRecentlyShownFirst) {
    ThumbnailListModel model(3);
    model.SetPaths(Paths(10));
    for (int i : model.ItemsToBuild(0, 2, 10))
        EXPECT_TRUE(model.CellBuilt(i, true).empty());
    model.ItemsToBuild(0, 0, 10); // item 0 shown again: now the most recent
    EXPECT_EQ(model.CellBuilt(3, true), (std::vector<int>{1}));
    EXPECT_EQ(model.CellBuilt(4, true), (std::vector<int>{2}));
    EXPECT_EQ(model.ResidentCells(), 3u);
    EXPECT_EQ(model.PreviewFlag(1), 1) << "a released cell keeps its right-press notice";
    EXPECT_EQ(model.ItemsToBuild(0, 4, 10), (std::vector<int>{1, 2})) << "rebuilt when shown again";
    EXPECT_TRUE(model.CellBuilt(6, false).empty()) << "default cells cost nothing";
    EXPECT_EQ(model.ResidentCells(), 3u);
}

} // namespace
