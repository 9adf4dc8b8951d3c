#include "ui/main/Navigation.h"

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"

namespace ui {
namespace {

using catalogue::LibraryNode;
using catalogue::MakeNode;

const std::filesystem::path kData = "/data/Halvorsund";

// A tree of two galleries, the first with two sub-categories and a block, and the signed-in
// user's favorites folder with one folder of its own.
std::unique_ptr<LibraryNode> SampleTree() {
    auto root = MakeNode(u"", u"Halvorsund", kData, catalogue::kKindDir);
    LibraryNode& furniture =
        root->Adopt(MakeNode(u"Halvorsund", u"家具", kData / "家具", catalogue::kKindDir));
    LibraryNode& chairs =
        furniture.Adopt(MakeNode(u"家具", u"椅子", kData / "家具/椅子", catalogue::kKindDir));
    chairs.Adopt(MakeNode(u"椅子", u"A", kData / "家具/椅子/A.dwg", catalogue::kKindFile));
    furniture.Adopt(MakeNode(u"家具", u"桌子", kData / "家具/桌子", catalogue::kKindDir));
    root->Adopt(MakeNode(u"Halvorsund", u"Doors", kData / "Doors", catalogue::kKindDir));
    LibraryNode& favorites =
        root->Adopt(MakeNode(u"Halvorsund", u"12_收藏", kData / "12_收藏", catalogue::kKindDir));
    favorites.Adopt(MakeNode(u"12_收藏", u"灯", kData / "12_收藏/灯", catalogue::kKindDir));
    return root;
}

const std::vector<std::u16string> kRows = {u"最近使用", u"我的收藏", u"家具", u"Doors"};

TEST(NavigationTest, ResolvesGalleriesSubCategoriesAndFavorites) {
    auto root = SampleTree();
    struct Case {
        std::u16string path;
        std::optional<NavigationTarget> expected;
    };
    const Case cases[] = {
        {u"/家具", NavigationTarget{2, u""}},
        {u"/Doors", NavigationTarget{3, u""}},
        {u"/家具/桌子", NavigationTarget{2, u"桌子"}},
        {u"/12_收藏", NavigationTarget{1, u""}},
        {u"/12_收藏/灯", NavigationTarget{1, u"灯"}},
        {u"", std::nullopt},
        {u"/", std::nullopt},
        {u"/灯具", std::nullopt},            // no such gallery on disk
        {u"/家具/椅子/A.dwg", std::nullopt}, // a block is not a category
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveNavigation(*root, kData, c.path, kRows), c.expected)
            << base::Utf16ToUtf8(c.path);
}

TEST(NavigationTest, AGalleryWithoutARowIsNotOpened) {
    auto root = SampleTree();
    EXPECT_EQ(ResolveNavigation(*root, kData, u"/Doors", {u"最近使用", u"我的收藏"}), std::nullopt);
}

TEST(NavigationTest, FavoritesPathsBecomeTheUsersFolder) {
    EXPECT_TRUE(IsFavoritesPath(u"/我的收藏/灯"));
    EXPECT_TRUE(IsFavoritesPath(u"/我的收藏"));
    EXPECT_FALSE(IsFavoritesPath(u"/家具"));
    EXPECT_FALSE(IsFavoritesPath(u"我的收藏")); // only a path under the data folder
    EXPECT_EQ(UserFavoritesPath(u"/我的收藏/灯", 12), u"/12_收藏/灯");
    EXPECT_EQ(UserFavoritesPath(u"/家具", 12), u"/家具");
}

TEST(NavigationTest, SubCategoryIndexAndReopenPath) {
    auto root = SampleTree();
    const LibraryNode& furniture = *root->folders[0];
    EXPECT_EQ(SubCategoryIndex(furniture, u"桌子"), 1u);
    EXPECT_EQ(SubCategoryIndex(furniture, u"椅子"), 0u);
    EXPECT_EQ(SubCategoryIndex(furniture, u"沙发"), 0u); // unknown: the first
    EXPECT_EQ(ReopenPathOf(furniture), u"/家具");
    EXPECT_EQ(ReopenPathOf(*furniture.folders[1]), u"/家具/桌子");
    // The reopen path leads back to the same node.
    EXPECT_EQ(ResolveNavigation(*root, kData, ReopenPathOf(*furniture.folders[1]), kRows),
              (NavigationTarget{2, u"桌子"}));
}

} // namespace
} // namespace ui
