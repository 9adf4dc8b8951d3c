#pragma once

#include "favorites/FavoritesReplies.h"
#include "favorites/FolderIndex.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace catalogue {
struct LibraryNode;
}

// The mirror's plain operations: the folder list of a load and the block list of an opened
// folder applied to the disk and the folder index, and the favorites branch of the library tree.
// Entries whose names could leave the mirror are skipped with a diagnostic line; every deletion
// stays inside the mirror's root and never follows a symbolic link.
namespace favorites {

// What applying a folder list changed.
struct FolderListChange {
    bool clearedMirror = false;                 // the first load emptied the mirror
    std::vector<FolderKey> folders;             // one per accepted entry, in reply order
    std::vector<std::filesystem::path> removed; // folders of the previous index deleted
    size_t refused = 0;                         // entries whose name cannot be a folder
};

// Loads a folder list into the mirror at root: when index is empty the mirror is deleted first
// (the first load after the window opened starts from an empty mirror); root and a folder per
// entry are made; then the folders of the previous index whose ids the list no longer holds are
// deleted below the previous index's root (another user's, after a change of user), except
// those the new list uses. index becomes the new index of root.
FolderListChange ApplyFolderList(const std::filesystem::path& root,
                                 const std::vector<FolderEntry>& folders, FolderIndex& index);

// What applying a folder's block list changed.
struct BlockListChange {
    std::vector<BlockEntry> blocks;             // accepted entries, in reply order
    std::vector<std::filesystem::path> removed; // drawings deleted
    size_t refused = 0;                         // entries whose name cannot be a file
};

// Opens folder with the service's block list: the drawings of blocks the folder listed before
// whose ids the list no longer holds are deleted (all of them for an empty list), and the list
// becomes the folder's in index (added under folder when absent).
BlockListChange ApplyBlockList(const FolderKey& folder, const std::vector<BlockEntry>& listed,
                               FolderIndex& index);

// The local drawing of a block of folder.
std::filesystem::path BlockPath(const FolderKey& folder, const BlockEntry& block);

// The favorites node ("我的收藏", kind "dir", path root) with a folder node per folder, in order.
std::unique_ptr<catalogue::LibraryNode> MakeFavoritesNode(const std::filesystem::path& root,
                                                          const std::vector<FolderKey>& folders);

// Replaces the file children of a favorites folder node by a node per block.
void SetBlockNodes(catalogue::LibraryNode& folderNode, const std::vector<BlockEntry>& blocks);

// Sorts the folder children of the favorites node stably by the Chinese collation of their
// paths, which, as they share the mirror's root, is the order of their names.
void SortFolderNodes(catalogue::LibraryNode& favoritesNode);

// The folder nodes that get a folder button: the first kFolderButtonCount, in order.
std::vector<const catalogue::LibraryNode*> ButtonFolders(const catalogue::LibraryNode& favorites);

} // namespace favorites
