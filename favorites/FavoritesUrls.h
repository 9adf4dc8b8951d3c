#pragma once

#include "favorites/FavoritesReplies.h"

#include <string>
#include <string_view>
#include <vector>

// The request address of every favorites call: the service root, the call's path and its query,
// each query value percent-encoded as UTF-8 so that a name cannot add or cut parameters. Ids and
// tokens are taken as held; an empty one is refused before sending, not here.
namespace favorites {

// The user's folders.
std::u16string ListFoldersUrl(std::u16string_view root, std::u16string_view token);
// The user's folders, or "empty" when there are none.
std::u16string ListCollectionUrl(std::u16string_view root, std::u16string_view token);
std::u16string AddFolderUrl(std::u16string_view root, std::u16string_view token,
                            std::u16string_view name);
std::u16string RenameFolderUrl(std::u16string_view root, std::u16string_view token,
                               std::u16string_view folderId, std::u16string_view newName);
std::u16string DeleteFolderUrl(std::u16string_view root, std::u16string_view token,
                               std::u16string_view folderId);
std::u16string ListFolderBlocksUrl(std::u16string_view root, std::u16string_view token,
                                   std::u16string_view folderId);
// The address a drawing is uploaded to; the force flag keeps the caller's spelling.
std::u16string CollectBlockUrl(std::u16string_view root, std::u16string_view token,
                               std::u16string_view folderId, ForceFlag force);
std::u16string DeleteBlockUrl(std::u16string_view root, std::u16string_view token,
                              std::u16string_view folderId, std::u16string_view blockId);
std::u16string RenameBlockUrl(std::u16string_view root, std::u16string_view token,
                              std::u16string_view folderId, std::u16string_view blockId,
                              std::u16string_view newName);
// Moves blockId from folder fromId ("ofid") to folder toId ("favorites_id").
std::u16string MoveBlockUrl(std::u16string_view root, std::u16string_view token,
                            std::u16string_view fromId, std::u16string_view toId,
                            std::u16string_view blockId, ForceFlag force);
std::u16string SyncStatusUrl(std::u16string_view root, std::u16string_view token);
// The names of the old collection's folders joined with '*' ("" when there is none).
std::u16string SyncFoldersUrl(std::u16string_view root, std::u16string_view token,
                              const std::vector<std::u16string>& folderNames);
// No query and no token: the archive's top folder names the user.
std::u16string UploadCollectionUrl(std::u16string_view root);
std::u16string EndUploadUrl(std::u16string_view root, std::u16string_view token);
std::u16string ShareFavoritesUrl(std::u16string_view root, std::u16string_view token);

} // namespace favorites
