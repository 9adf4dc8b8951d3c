#include "favorites/MirrorEdits.h"

#include "base/DataFolders.h"
#include "base/EntryTypes.h"
#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "base/SafeName.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "favorites/FavoritesMirror.h"
#include "favorites/MirrorDisk.h"
#include "favorites/MirrorNames.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <system_error>

namespace favorites {
namespace fs = std::filesystem;
namespace {

// The kind the share dialog adds when the library has a single top-level folder.
constexpr std::u16string_view kOtherKind = u"其他";

// Moves root/oldName to root/newName on disk. What stands at the old place and is not a real
// folder is not moved: the new folder is made empty, and a link at the old place is removed
// itself, since a link never stands for a mirror folder. The new place must be free.
bool MoveMirrorFolder(const fs::path& root, std::u16string_view oldName,
                      std::u16string_view newName) {
    if (!base::IsRealFolder(root))
        return false;
    const fs::path to = root / PathComponent(newName);
    const bool oldIsSafe = base::IsSafeName(oldName);
    const fs::path from = oldIsSafe ? root / PathComponent(oldName) : fs::path();
    if (oldIsSafe && base::IsRealFolder(from))
        return base::RenameWithoutReplacing(from, to);
    std::error_code error;
    if (!fs::create_directory(to, error))
        return false; // something stands there already, or the folder cannot be made
    if (oldIsSafe && base::TypeWithoutFollowing(from) == fs::file_type::symlink)
        DeleteBelow(root, {oldName});
    return true;
}

// The reply's blocks whose file names may become paths, in reply order.
std::vector<BlockEntry> AcceptedBlocks(const std::vector<BlockEntry>& blocks) {
    std::vector<BlockEntry> accepted;
    for (const BlockEntry& block : blocks)
        if (AcceptServiceName(block.filename, "drawing"))
            accepted.push_back(block);
    return accepted;
}

// Carries a renamed block's drawing over on disk: a regular file is renamed (replacing what
// stands at the new name, which can only be a stale drawing or a link, never written through);
// a link standing for the drawing is removed itself. Nothing is done below a link.
void MoveDrawing(const fs::path& root, std::u16string_view folderName,
                 std::u16string_view oldFileName, std::u16string_view newFileName) {
    const fs::path folder = root / PathComponent(folderName);
    if (oldFileName == newFileName || !base::IsRealFolder(root) || !base::IsRealFolder(folder))
        return;
    const fs::path from = folder / PathComponent(oldFileName);
    const fs::file_type type = base::TypeWithoutFollowing(from);
    std::error_code error;
    if (type == fs::file_type::regular)
        fs::rename(from, folder / PathComponent(newFileName), error);
    else if (type == fs::file_type::symlink)
        DeleteBelow(root, {folderName, oldFileName});
}

} // namespace

std::vector<FolderKey> AddListedFolders(FolderIndex& index,
                                        const std::vector<FolderEntry>& listed) {
    std::vector<FolderKey> added;
    for (const FolderEntry& entry : listed) {
        if (!AcceptServiceName(entry.name, "folder"))
            continue;
        index.Add({entry.id, entry.name, index.Root() / PathComponent(entry.name)});
        added.push_back(index.FindById(entry.id)->key);
    }
    return added;
}

std::optional<FolderKey> RenameFolderInMirror(FolderIndex& index, std::u16string_view folderId,
                                              std::u16string_view newName) {
    const IndexedFolder* folder = index.FindById(folderId);
    if (!folder || !AcceptServiceName(newName, "folder"))
        return std::nullopt;
    if (folder->key.name == newName)
        return folder->key;
    if (!MoveMirrorFolder(index.Root(), folder->key.name, newName))
        return std::nullopt;
    index.Rename(folderId, std::u16string(newName), index.Root() / PathComponent(newName));
    return index.FindById(folderId)->key;
}

std::optional<fs::path> RenameBlockInMirror(FolderIndex& index, std::u16string_view folderId,
                                            std::u16string_view oldFileName,
                                            const std::vector<BlockEntry>& replyBlocks) {
    const IndexedFolder* folder = index.FindById(folderId);
    if (!folder || replyBlocks.empty() || !AcceptServiceName(folder->key.name, "folder") ||
        !AcceptServiceName(oldFileName, "drawing") ||
        !AcceptServiceName(replyBlocks.front().filename, "drawing"))
        return std::nullopt;
    const std::u16string& newFileName = replyBlocks.front().filename;
    MoveDrawing(index.Root(), folder->key.name, oldFileName, newFileName);
    index.RemoveBlock(folderId, oldFileName);
    index.AppendBlocks(folderId, AcceptedBlocks(replyBlocks));
    return BlockPath(folder->key, replyBlocks.front());
}

void RemoveBlockFromMirror(FolderIndex& index, std::u16string_view folderId,
                           std::u16string_view fileName) {
    const IndexedFolder* folder = index.FindById(folderId);
    if (!folder)
        return;
    index.RemoveBlock(folderId, fileName);
    DeleteBelow(index.Root(), {folder->key.name, fileName});
}

void DeleteReplacedDrawing(const FolderIndex& index, const fs::path& targetFolder,
                           std::u16string_view fileName) {
    const fs::path folder = targetFolder.has_filename() ? targetFolder : targetFolder.parent_path();
    if (index.Root().empty() || folder.parent_path() != index.Root())
        return;
    DeleteBelow(index.Root(), {base::Utf8ToUtf16(folder.filename().string()), fileName});
}

bool CopyIntoMirror(const fs::path& source, const fs::path& target) {
    std::error_code error;
    if (fs::equivalent(source, target, error))
        return true;
    if (!base::IsSafeName(target.filename().string()) || !base::IsRealFolder(target.parent_path()))
        return false;
    base::RegularFile file;
    return file.Open(source) == 0 && base::CopyReplacing(file, target) == 0;
}

std::vector<std::u16string> ShareKinds(const catalogue::LibraryNode& dataRoot) {
    std::vector<std::u16string> kinds;
    for (const auto& folder : dataRoot.folders)
        if (folder->name != base::kFavoritesFolderName)
            kinds.push_back(folder->name);
    if (dataRoot.folders.size() == 1)
        kinds.emplace_back(kOtherKind);
    return kinds;
}

} // namespace favorites
