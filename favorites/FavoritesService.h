#pragma once

#include "favorites/FavoritesReplies.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class WebClient;
}

namespace favorites {

// What an upload answered: whether the transfer succeeded, and the reply text, which is read
// even when it did not (the migration judges both).
struct UploadReply {
    bool sent = false;
    std::u16string text;
};

// The favorites calls of one signed-in user. Each call is one blocking exchange through the
// client, safe on any thread (nothing is kept between calls). A call that carries a folder or
// block id refuses an empty one without sending, as it refuses a failed request: std::nullopt
// (or false). Diagnostic lines name the call, never its address, so the token is never written.
class FavoritesService {
public:
    FavoritesService(net::WebClient& client, std::u16string serviceRoot, std::u16string token);

    std::optional<FolderListReply> ListFolders();
    std::optional<CollectionReply> ListCollection();
    std::optional<AddFolderReply> AddFolder(std::u16string_view name);
    std::optional<RenameFolderOutcome> RenameFolder(std::u16string_view folderId,
                                                    std::u16string_view newName);
    std::optional<Answer> DeleteFolder(std::u16string_view folderId);
    std::optional<BlockListReply> ListFolderBlocks(std::u16string_view folderId);
    // Uploads drawing (sent under its own file name) into the folder.
    std::optional<CollectOutcome> CollectBlock(std::u16string_view folderId, ForceFlag force,
                                               const std::filesystem::path& drawing);
    std::optional<Answer> DeleteBlock(std::u16string_view folderId, std::u16string_view blockId);
    std::optional<RenameBlockReply> RenameBlock(std::u16string_view folderId,
                                                std::u16string_view blockId,
                                                std::u16string_view newName);
    std::optional<MoveOutcome> MoveBlock(std::u16string_view fromId, std::u16string_view toId,
                                         std::u16string_view blockId, ForceFlag force);
    // The raw reply: the polling loops tell their own success words apart (IsBusyReply for "1").
    std::optional<std::u16string> SyncStatus();
    // Only whether the requests succeeded matters for these three.
    bool SyncFolders(const std::vector<std::u16string>& folderNames);
    bool EndUpload();
    bool ShareFavorites();
    UploadReply UploadCollection(const std::filesystem::path& archive);

private:
    std::optional<std::u16string> Request(std::u16string_view call, const std::u16string& url);
    std::optional<std::u16string> Upload(std::u16string_view call, const std::u16string& url,
                                         const std::filesystem::path& file);

    net::WebClient& m_client;
    std::u16string m_root;
    std::u16string m_token;
};

} // namespace favorites
