#include "favorites/FolderIndex.h"

#include <algorithm>

namespace favorites {

const BlockEntry* IndexedFolder::FindBlock(std::u16string_view fileName) const {
    for (const BlockEntry& block : blocks)
        if (block.filename == fileName)
            return &block;
    return nullptr;
}

namespace {

template <typename Folders, typename Matches>
auto FindIn(Folders& folders, Matches matches) -> decltype(&folders.front()) {
    const auto found = std::find_if(folders.begin(), folders.end(), matches);
    return found == folders.end() ? nullptr : &*found;
}

} // namespace

size_t FolderIndex::PositionOf(std::u16string_view id) const {
    const auto found = m_positionOfId.find(std::u16string(id));
    return found == m_positionOfId.end() ? m_folders.size() : found->second;
}

const IndexedFolder* FolderIndex::FindById(std::u16string_view id) const {
    const size_t at = PositionOf(id);
    return at < m_folders.size() ? &m_folders[at] : nullptr;
}

const IndexedFolder* FolderIndex::FindByName(std::u16string_view name) const {
    return FindIn(
        m_folders, [&](const IndexedFolder& folder) { return folder.key.name == name; });
}

const IndexedFolder* FolderIndex::FindByPath(const std::filesystem::path& path) const {
    return FindIn(
        m_folders, [&](const IndexedFolder& folder) { return folder.key.path == path; });
}

IndexedFolder* FolderIndex::FindMutable(std::u16string_view id) {
    const size_t at = PositionOf(id);
    return at < m_folders.size() ? &m_folders[at] : nullptr;
}

void FolderIndex::Add(FolderKey key) {
    if (IndexedFolder* folder = FindMutable(key.id)) {
        folder->blocks.clear();
        return;
    }
    m_positionOfId.emplace(key.id, m_folders.size());
    m_folders.push_back({std::move(key), {}});
}

void FolderIndex::SetBlocks(const FolderKey& key, std::vector<BlockEntry> blocks) {
    IndexedFolder* folder = FindMutable(key.id);
    if (!folder) {
        m_positionOfId.emplace(key.id, m_folders.size());
        folder = &m_folders.emplace_back(IndexedFolder{key, {}});
    }
    folder->blocks = std::move(blocks);
}

bool FolderIndex::Rename(std::u16string_view id, std::u16string name, std::filesystem::path path) {
    IndexedFolder* folder = FindMutable(id);
    if (!folder)
        return false;
    folder->key.name = std::move(name);
    folder->key.path = std::move(path);
    return true;
}

bool FolderIndex::RemoveBlock(std::u16string_view id, std::u16string_view fileName) {
    IndexedFolder* folder = FindMutable(id);
    if (!folder)
        return false;
    auto& blocks = folder->blocks;
    const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const BlockEntry& block) {
        return block.filename == fileName;
    });
    if (found == blocks.end())
        return false;
    blocks.erase(found);
    return true;
}

bool FolderIndex::AppendBlocks(std::u16string_view id, const std::vector<BlockEntry>& blocks) {
    IndexedFolder* folder = FindMutable(id);
    if (!folder)
        return false;
    folder->blocks.insert(folder->blocks.end(), blocks.begin(), blocks.end());
    return true;
}

std::u16string FolderIndex::UrlOf(std::u16string_view folderName,
                                  std::u16string_view fileName) const {
    const IndexedFolder* folder = FindByName(folderName);
    if (!folder)
        return {};
    const BlockEntry* block = folder->FindBlock(fileName);
    return block ? block->url : std::u16string();
}

} // namespace favorites
