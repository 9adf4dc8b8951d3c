#include "ui/favorites/MoveSource.h"

#include "base/TextConvert.h"

MoveSource FindMoveSource(const favorites::FolderIndex& index,
                          const std::filesystem::path& blockFile) {
    const std::filesystem::path place = blockFile.parent_path();
    const std::u16string fileName = base::Utf8ToUtf16(blockFile.filename().string());
    const favorites::IndexedFolder* source = nullptr;
    const favorites::BlockEntry* block = nullptr;
    for (const favorites::IndexedFolder& folder : index.Folders()) {
        if (folder.key.path != place)
            continue;
        if (!source)
            source = &folder;
        if (const favorites::BlockEntry* listed = folder.FindBlock(fileName)) {
            source = &folder;
            block = listed;
            break;
        }
    }
    MoveSource move;
    if (source)
        move.folderId = source->key.id;
    if (block)
        move.blockId = block->id;
    for (const favorites::IndexedFolder& folder : index.Folders())
        if (&folder != source && !folder.key.id.empty())
            move.targets.push_back({folder.key.id, folder.key.name, folder.key.path});
    return move;
}

std::u16string WithoutDwgExtension(std::u16string_view name) {
    std::u16string shown(name);
    for (size_t at = shown.find(u".dwg"); at != std::u16string::npos; at = shown.find(u".dwg", at))
        shown.erase(at, 4);
    return shown;
}
