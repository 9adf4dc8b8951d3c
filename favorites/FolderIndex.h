#pragma once

#include "favorites/FavoritesReplies.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace favorites {

// A favorites folder as the mirror knows it: the service's id and name, and its local folder.
struct FolderKey {
    std::u16string id;
    std::u16string name;
    std::filesystem::path path;
    friend bool operator==(const FolderKey&, const FolderKey&) = default;
};

// A folder with the blocks the service listed when it was last opened.
struct IndexedFolder {
    FolderKey key;
    std::vector<BlockEntry> blocks;

    // The first block listed under the file name; null when none is.
    const BlockEntry* FindBlock(std::u16string_view fileName) const;
};

// The favorites folders of the mirror that was loaded last, in the service's order, with their
// block lists. Ids are looked up through a table, so that a list of many thousand folders loads
// in linear time; names and paths are searched linearly. The main window owns it, and a worker
// only ever gets what it needs looked up beforehand.
class FolderIndex {
public:
    FolderIndex() = default;
    // An empty index of the mirror at root.
    explicit FolderIndex(std::filesystem::path root) : m_root(std::move(root)) {}

    // The mirror this index describes; its folders lie directly below it.
    const std::filesystem::path& Root() const { return m_root; }
    bool Empty() const { return m_folders.empty(); }
    const std::vector<IndexedFolder>& Folders() const { return m_folders; }

    // The folder with this id, name or local path; the first of several; null when none.
    const IndexedFolder* FindById(std::u16string_view id) const;
    const IndexedFolder* FindByName(std::u16string_view name) const;
    const IndexedFolder* FindByPath(const std::filesystem::path& path) const;

    // Adds key with an empty block list. When its id is already present, that folder keeps its
    // key and its list becomes empty.
    void Add(FolderKey key);
    // Gives the folder with key's id the block list; a folder absent from the index is added
    // under key.
    void SetBlocks(const FolderKey& key, std::vector<BlockEntry> blocks);

    // Gives the folder with this id a new name and local path; it keeps its id, its place and
    // its block list (whose local paths follow the folder's). False when the id is unknown.
    bool Rename(std::u16string_view id, std::u16string name, std::filesystem::path path);
    // Removes the first block named fileName from the folder with this id. False when there is
    // no such folder or block.
    bool RemoveBlock(std::u16string_view id, std::u16string_view fileName);
    // Appends blocks to the list of the folder with this id. False (nothing added) when the id
    // is unknown.
    bool AppendBlocks(std::u16string_view id, const std::vector<BlockEntry>& blocks);

    // The download address of the first block named fileName in the first folder named
    // folderName; "" when there is none.
    std::u16string UrlOf(std::u16string_view folderName, std::u16string_view fileName) const;

private:
    // Where the folder with this id lies in m_folders; the number of folders when it is absent.
    size_t PositionOf(std::u16string_view id) const;
    IndexedFolder* FindMutable(std::u16string_view id);

    std::filesystem::path m_root;
    std::vector<IndexedFolder> m_folders;
    std::unordered_map<std::u16string, size_t> m_positionOfId;
};

} // namespace favorites
