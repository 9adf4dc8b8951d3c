#include "favorites/FavoritesService.h"

#include "base/Diagnostics.h"
#include "favorites/FavoritesUrls.h"
#include "net/WebClient.h"

#include <initializer_list>
#include <utility>

namespace favorites {
namespace {

// The desktop client uploads through the second stack first, with no progress window.
constexpr int kUploadFirstStack = 1;

void Report(std::u16string_view call, std::u16string_view what) {
    base::DebugOutput(u"favorites: " + std::u16string(call) + u" " + std::u16string(what));
}

// False, with a diagnostic line, when one of the ids is empty: a request naming no folder or
// block could only reach the wrong one.
bool HasIds(std::u16string_view call, std::initializer_list<std::u16string_view> ids) {
    for (std::u16string_view id : ids)
        if (id.empty()) {
            Report(call, u"not sent: an id is empty");
            return false;
        }
    return true;
}

template <typename Read>
auto ReadIf(std::optional<std::u16string> reply, Read read)
    -> std::optional<decltype(read(std::move(*reply)))> {
    if (!reply)
        return std::nullopt;
    return read(std::move(*reply));
}

} // namespace

FavoritesService::FavoritesService(net::WebClient& client, std::u16string serviceRoot,
                                   std::u16string token)
    : m_client(client), m_root(std::move(serviceRoot)), m_token(std::move(token)) {}

std::optional<std::u16string> FavoritesService::Request(std::u16string_view call,
                                                        const std::u16string& url) {
    std::u16string reply;
    if (!m_client.Post(url, u"", reply)) {
        Report(call, u"failed");
        return std::nullopt;
    }
    return reply;
}

std::optional<std::u16string> FavoritesService::Upload(std::u16string_view call,
                                                       const std::u16string& url,
                                                       const std::filesystem::path& file) {
    std::u16string reply;
    if (!m_client.UploadFile(url, u"", file, kUploadFirstStack, nullptr, reply)) {
        Report(call, u"failed");
        return std::nullopt;
    }
    return reply;
}

std::optional<FolderListReply> FavoritesService::ListFolders() {
    return ReadIf(Request(u"ListFolders", ListFoldersUrl(m_root, m_token)), ReadFolderList);
}

std::optional<CollectionReply> FavoritesService::ListCollection() {
    return ReadIf(Request(u"ListCollection", ListCollectionUrl(m_root, m_token)),
                  ReadCollectionReply);
}

std::optional<AddFolderReply> FavoritesService::AddFolder(std::u16string_view name) {
    return ReadIf(Request(u"AddFolder", AddFolderUrl(m_root, m_token, name)), ReadAddFolderReply);
}

std::optional<RenameFolderOutcome> FavoritesService::RenameFolder(std::u16string_view folderId,
                                                                  std::u16string_view newName) {
    if (!HasIds(u"RenameFolder", {folderId}))
        return std::nullopt;
    return ReadIf(Request(u"RenameFolder", RenameFolderUrl(m_root, m_token, folderId, newName)),
                  [](std::u16string reply) { return ReadRenameFolderReply(reply); });
}

std::optional<Answer> FavoritesService::DeleteFolder(std::u16string_view folderId) {
    if (!HasIds(u"DeleteFolder", {folderId}))
        return std::nullopt;
    return ReadIf(Request(u"DeleteFolder", DeleteFolderUrl(m_root, m_token, folderId)),
                  [](std::u16string reply) { return ReadDeleteReply(reply); });
}

std::optional<BlockListReply> FavoritesService::ListFolderBlocks(std::u16string_view folderId) {
    if (!HasIds(u"ListFolderBlocks", {folderId}))
        return std::nullopt;
    return ReadIf(Request(u"ListFolderBlocks", ListFolderBlocksUrl(m_root, m_token, folderId)),
                  ReadBlockList);
}

std::optional<CollectOutcome> FavoritesService::CollectBlock(std::u16string_view folderId,
                                                             ForceFlag force,
                                                             const std::filesystem::path& drawing) {
    if (!HasIds(u"CollectBlock", {folderId}))
        return std::nullopt;
    return ReadIf(
        Upload(u"CollectBlock", CollectBlockUrl(m_root, m_token, folderId, force), drawing),
        [force](std::u16string reply) { return ReadCollectReply(reply, force); });
}

std::optional<Answer> FavoritesService::DeleteBlock(std::u16string_view folderId,
                                                    std::u16string_view blockId) {
    if (!HasIds(u"DeleteBlock", {folderId, blockId}))
        return std::nullopt;
    return ReadIf(Request(u"DeleteBlock", DeleteBlockUrl(m_root, m_token, folderId, blockId)),
                  [](std::u16string reply) { return ReadDeleteReply(reply); });
}

std::optional<RenameBlockReply> FavoritesService::RenameBlock(std::u16string_view folderId,
                                                              std::u16string_view blockId,
                                                              std::u16string_view newName) {
    if (!HasIds(u"RenameBlock", {folderId, blockId}))
        return std::nullopt;
    return ReadIf(
        Request(u"RenameBlock", RenameBlockUrl(m_root, m_token, folderId, blockId, newName)),
        ReadRenameBlockReply);
}

std::optional<MoveOutcome> FavoritesService::MoveBlock(std::u16string_view fromId,
                                                       std::u16string_view toId,
                                                       std::u16string_view blockId,
                                                       ForceFlag force) {
    if (!HasIds(u"MoveBlock", {fromId, toId, blockId}))
        return std::nullopt;
    return ReadIf(
        Request(u"MoveBlock", MoveBlockUrl(m_root, m_token, fromId, toId, blockId, force)),
        [](std::u16string reply) { return ReadMoveReply(reply); });
}

std::optional<std::u16string> FavoritesService::SyncStatus() {
    return Request(u"SyncStatus", SyncStatusUrl(m_root, m_token));
}

bool FavoritesService::SyncFolders(const std::vector<std::u16string>& folderNames) {
    return Request(u"SyncFolders", SyncFoldersUrl(m_root, m_token, folderNames)).has_value();
}

bool FavoritesService::EndUpload() {
    return Request(u"EndUpload", EndUploadUrl(m_root, m_token)).has_value();
}

bool FavoritesService::ShareFavorites() {
    return Request(u"ShareFavorites", ShareFavoritesUrl(m_root, m_token)).has_value();
}

UploadReply FavoritesService::UploadCollection(const std::filesystem::path& archive) {
    UploadReply reply;
    reply.sent = m_client.UploadFile(UploadCollectionUrl(m_root), u"", archive, kUploadFirstStack,
                                     nullptr, reply.text);
    if (!reply.sent)
        Report(u"UploadCollection", u"failed");
    return reply;
}

} // namespace favorites
