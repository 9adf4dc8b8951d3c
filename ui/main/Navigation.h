#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {
struct LibraryNode;
}

namespace ui {

// Where navigation to a pending path leads: the category row to switch to and, for a path that
// names a sub-category, that sub-category's name.
struct NavigationTarget {
    int row = -1;
    std::u16string subCategory;
    friend bool operator==(const NavigationTarget&, const NavigationTarget&) = default;
};

// True when the pending path leads into the favorites ("/我的收藏...").
bool IsFavoritesPath(std::u16string_view pendingPath);

// The favorites path of the signed-in user: "我的收藏" becomes the user number followed by
// "_收藏", the name of that user's favorites folder.
std::u16string UserFavoritesPath(std::u16string_view pendingPath, int userId);

// Finds the node of pendingPath (relative to the data folder, beginning with "/") in the tree
// and the row of rows that shows it: its gallery (a node under the root, or the gallery of a
// sub-category), with "我的收藏" row 1, "最近使用" row 0, else the row whose text is the name.
// None when the path is empty, no node has it, or no row shows it.
std::optional<NavigationTarget> ResolveNavigation(const catalogue::LibraryNode& root,
                                                  const std::filesystem::path& dataFolder,
                                                  std::u16string_view pendingPath,
                                                  const std::vector<std::u16string>& rows);

// The index of the sub-category named name among gallery's sub-categories; 0 when none has it.
size_t SubCategoryIndex(const catalogue::LibraryNode& gallery, std::u16string_view name);

// The pending path that reopens node after a rebuild: "/" + its name, with its parent's name
// before it when the parent is not the root.
std::u16string ReopenPathOf(const catalogue::LibraryNode& node);

// The node whose path is path, searched depth first from node; null when none.
const catalogue::LibraryNode* FindNodeByPath(const catalogue::LibraryNode& node,
                                             const std::filesystem::path& path);

} // namespace ui
