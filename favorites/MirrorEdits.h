#pragma once

#include "favorites/FavoritesReplies.h"
#include "favorites/FolderIndex.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {
struct LibraryNode;
}

// The mirror's edits after the service accepted a change made in the favorites row: a folder
// added or renamed, a block renamed, deleted or replaced by a move, a local drawing added. They
// run on the window's thread once the service has answered and never call it. Names pass
// AcceptServiceName before they become paths; every change stays inside the mirror's root and
// never follows a symbolic link; a disk step that fails leaves the disk as it was.
namespace favorites {

// New folders from the service's folder-list reply after a folder was added: each safe-named entry
// goes into the index as {id, name, index.Root()/name} with an empty block list (replacing the list
// of an id already there). Returns the keys added, in reply order.
std::vector<FolderKey> AddListedFolders(FolderIndex& index, const std::vector<FolderEntry>& listed);

// A folder the service renamed: moves its local folder index.Root()/old -> index.Root()/newName
// (a rename, never a copy; never onto an existing entry; never through a link: a link standing at
// the old place is removed itself and a fresh folder made), then re-keys the index entry (same id,
// same block list, new name and path, block paths follow). Returns the new key; nullopt (and
// nothing changed) when the id is unknown, newName is not a safe name, or the disk move fails.
// A local folder that is missing is made afresh under the new name; an unchanged name changes
// nothing and returns the key.
std::optional<FolderKey> RenameFolderInMirror(FolderIndex& index, std::u16string_view folderId,
                                              std::u16string_view newName);

// A block the service renamed (reply blocks = the "dwg" entries of its reply): in the folder with
// folderId, the first entry named oldFileName is removed and the reply's entries appended; the
// local drawing folder/oldFileName, when it is a regular file, is renamed to folder/newFileName
// (newFileName taken from the reply's first entry). Returns the new local path; nullopt when the
// folder is unknown or a name is unsafe (nothing changed).
// An empty reply counts as an unsafe name; a later reply entry with an unsafe name is skipped.
// A link standing for the old drawing is removed itself. When the rename on disk fails, the index
// still follows the service and the old drawing stays where it was.
std::optional<std::filesystem::path>
RenameBlockInMirror(FolderIndex& index, std::u16string_view folderId,
                    std::u16string_view oldFileName, const std::vector<BlockEntry>& replyBlocks);

// A block the service deleted: its entry (by file name) leaves the folder's list and its local
// drawing is deleted (a link is removed itself, never followed; nothing outside the folder).
// An unknown folder changes nothing.
void RemoveBlockFromMirror(FolderIndex& index, std::u16string_view folderId,
                           std::u16string_view fileName);

// After a move that replaced a same-named block in the target: the target's old local drawing
// targetFolder/fileName is deleted (only inside index.Root(), never through a link).
// targetFolder must be a folder directly below index.Root(); any other path deletes nothing.
void DeleteReplacedDrawing(const FolderIndex& index, const std::filesystem::path& targetFolder,
                           std::u16string_view fileName);

// A local drawing the user added, copied into the mirror at target (replace-on-commit, so a crash
// leaves the old or the new file). The copy is skipped (true) when source and target are the same
// file (a copy onto itself would truncate it). False when source is not a regular file or the copy
// fails (target unchanged).
// Also false when target's folder is not a real folder (a link is never written through) or
// target has no safe file name.
bool CopyIntoMirror(const std::filesystem::path& source, const std::filesystem::path& target);

// The kinds the share dialog offers: the names of the data folder's folder children except
// "我的收藏", in tree order, plus "其他" when the data folder has exactly one folder child.
std::vector<std::u16string> ShareKinds(const catalogue::LibraryNode& dataRoot);

} // namespace favorites
