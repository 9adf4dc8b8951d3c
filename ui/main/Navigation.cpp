#include "ui/main/Navigation.h"

#include "base/DataFolders.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"

namespace ui {
namespace {

constexpr std::u16string_view kRecentlyUsedName = u"最近使用";
constexpr std::u16string_view kUserFavoritesSuffix = u"_收藏";

std::u16string FavoritesMarker() {
    return u"/" + std::u16string(base::kFavoritesFolderName);
}

std::filesystem::path PathOf(std::u16string_view text) {
    return std::filesystem::path(base::Utf16ToUtf8(text));
}

} // namespace

bool IsFavoritesPath(std::u16string_view pendingPath) {
    return pendingPath.find(FavoritesMarker()) != std::u16string_view::npos;
}

std::u16string UserFavoritesPath(std::u16string_view pendingPath, int userId) {
    std::u16string path(pendingPath);
    const std::u16string_view name = base::kFavoritesFolderName;
    const size_t at = path.find(name);
    if (at == std::u16string::npos)
        return path;
    const std::u16string user = base::Utf8ToUtf16(std::to_string(userId));
    return path.replace(at, name.size(), user + std::u16string(kUserFavoritesSuffix));
}

const catalogue::LibraryNode* FindNodeByPath(const catalogue::LibraryNode& node,
                                             const std::filesystem::path& path) {
    if (node.path == path)
        return &node;
    for (const auto& folder : node.folders)
        if (const catalogue::LibraryNode* found = FindNodeByPath(*folder, path))
            return found;
    for (const auto& file : node.files)
        if (file->path == path)
            return file.get();
    return nullptr;
}

std::optional<NavigationTarget> ResolveNavigation(const catalogue::LibraryNode& root,
                                                  const std::filesystem::path& dataFolder,
                                                  std::u16string_view pendingPath,
                                                  const std::vector<std::u16string>& rows) {
    std::u16string_view relative = pendingPath;
    while (!relative.empty() && relative.front() == u'/')
        relative.remove_prefix(1);
    if (relative.empty())
        return std::nullopt;
    const catalogue::LibraryNode* node = FindNodeByPath(root, dataFolder / PathOf(relative));
    if (!node || node == &root || !node->parent)
        return std::nullopt;
    NavigationTarget target;
    const catalogue::LibraryNode* category = node;
    if (node->parent != &root) {
        // A sub-category opens in its gallery.
        if (!node->parent->parent || node->parent->parent != &root)
            return std::nullopt;
        target.subCategory = node->name;
        category = node->parent;
    }
    if (category->name == base::kFavoritesFolderName ||
        category->name.ends_with(kUserFavoritesSuffix))
        target.row = 1;
    else if (category->name == kRecentlyUsedName)
        target.row = 0;
    else
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row] == category->name) {
                target.row = static_cast<int>(row);
                break;
            }
    if (target.row < 0)
        return std::nullopt;
    return target;
}

size_t SubCategoryIndex(const catalogue::LibraryNode& gallery, std::u16string_view name) {
    for (size_t i = 0; i < gallery.folders.size(); ++i)
        if (gallery.folders[i]->name == name)
            return i;
    return 0;
}

std::u16string ReopenPathOf(const catalogue::LibraryNode& node) {
    std::u16string path = u"/" + node.name;
    if (node.parent && node.parent->parent)
        path = u"/" + node.parent->name + path;
    return path;
}

} // namespace ui
