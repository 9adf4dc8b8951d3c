#include "favorites/FavoritesMirror.h"

#include "base/DataFolders.h"
#include "base/TextConvert.h"
#include "catalogue/Collation.h"
#include "catalogue/LibraryNode.h"
#include "favorites/MirrorDisk.h"
#include "favorites/MirrorNames.h"

#include <algorithm>
#include <unordered_set>

namespace favorites {
namespace fs = std::filesystem;
namespace {

// Deletes the folders of the previous index whose ids the new one lacks. A folder the new list
// uses under the same path (deleted and made again on the service, so with a new id) stays.
std::vector<fs::path> RemoveVanishedFolders(const FolderIndex& previous, const FolderIndex& next) {
    std::unordered_set<fs::path::string_type> used;
    for (const IndexedFolder& folder : next.Folders())
        used.insert(folder.key.path.native());
    std::vector<fs::path> removed;
    for (const IndexedFolder& folder : previous.Folders()) {
        if (next.FindById(folder.key.id) || used.count(folder.key.path.native()))
            continue;
        if (DeleteBelow(previous.Root(), {folder.key.name}))
            removed.push_back(folder.key.path);
    }
    return removed;
}

bool Lists(const std::vector<BlockEntry>& blocks, std::u16string_view id) {
    return std::any_of(
        blocks.begin(), blocks.end(), [&](const BlockEntry& block) { return block.id == id; });
}

} // namespace

FolderListChange ApplyFolderList(const fs::path& root, const std::vector<FolderEntry>& folders,
                                 FolderIndex& index) {
    FolderListChange change;
    if (index.Empty())
        change.clearedMirror = ClearRoot(root);
    MakeRoot(root);
    FolderIndex next(root);
    for (const FolderEntry& entry : folders) {
        if (!AcceptServiceName(entry.name, "folder")) {
            ++change.refused;
            continue;
        }
        FolderKey key{entry.id, entry.name, root / PathComponent(entry.name)};
        MakeFolderBelow(root, entry.name);
        change.folders.push_back(key);
        next.Add(std::move(key));
    }
    change.removed = RemoveVanishedFolders(index, next);
    index = std::move(next);
    return change;
}

BlockListChange ApplyBlockList(const FolderKey& folder, const std::vector<BlockEntry>& listed,
                               FolderIndex& index) {
    BlockListChange change;
    for (const BlockEntry& block : listed)
        if (AcceptServiceName(block.filename, "drawing"))
            change.blocks.push_back(block);
        else
            ++change.refused;
    if (const IndexedFolder* known = index.FindById(folder.id))
        for (const BlockEntry& old : known->blocks)
            if (!Lists(change.blocks, old.id) &&
                DeleteBelow(index.Root(), {folder.name, old.filename}))
                change.removed.push_back(BlockPath(folder, old));
    index.SetBlocks(folder, change.blocks);
    return change;
}

fs::path BlockPath(const FolderKey& folder, const BlockEntry& block) {
    return folder.path / PathComponent(block.filename);
}

std::unique_ptr<catalogue::LibraryNode> MakeFavoritesNode(const fs::path& root,
                                                          const std::vector<FolderKey>& folders) {
    const std::u16string favorites(base::kFavoritesFolderName);
    auto node = catalogue::MakeNode(std::u16string(catalogue::kRootName), favorites, root,
                                    catalogue::kKindDir);
    for (const FolderKey& folder : folders)
        node->Adopt(catalogue::MakeNode(favorites, folder.name, folder.path, catalogue::kKindDir));
    return node;
}

void SetBlockNodes(catalogue::LibraryNode& folderNode, const std::vector<BlockEntry>& blocks) {
    folderNode.files.clear();
    for (const BlockEntry& block : blocks)
        folderNode.Adopt(catalogue::MakeNode(folderNode.name, block.filename,
                                             folderNode.path / PathComponent(block.filename),
                                             catalogue::kKindFile));
}

void SortFolderNodes(catalogue::LibraryNode& favoritesNode) {
    catalogue::SortByCollation(
        favoritesNode.folders,
        [](const std::unique_ptr<catalogue::LibraryNode>& node) {
            return base::Utf8ToUtf16(node->path.string());
        });
}

std::vector<const catalogue::LibraryNode*> ButtonFolders(const catalogue::LibraryNode& favorites) {
    std::vector<const catalogue::LibraryNode*> shown;
    for (const auto& folder : favorites.folders) {
        if (shown.size() == kFolderButtonCount)
            break;
        shown.push_back(folder.get());
    }
    return shown;
}

} // namespace favorites
