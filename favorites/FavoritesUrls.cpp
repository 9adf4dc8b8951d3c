#include "favorites/FavoritesUrls.h"

#include "net/ServiceUrl.h"

namespace favorites {
namespace {

// Most calls name the caller as the desktop client before the token.
net::ServiceUrl ClientCall(std::u16string_view root, std::u16string_view path,
                           std::u16string_view token) {
    net::ServiceUrl url(root, path);
    url.Add(u"type", u"client").Add(u"usertoken", token);
    return url;
}

net::ServiceUrl TokenCall(std::u16string_view root, std::u16string_view path,
                          std::u16string_view token) {
    net::ServiceUrl url(root, path);
    url.Add(u"usertoken", token);
    return url;
}

} // namespace

std::u16string ListFoldersUrl(std::u16string_view root, std::u16string_view token) {
    return TokenCall(root, u"/gallery/get_u_f", token).Text();
}

std::u16string ListCollectionUrl(std::u16string_view root, std::u16string_view token) {
    return ClientCall(root, u"/gallery/get_u_collect", token).Add(u"kind", u"dwg").Text();
}

std::u16string AddFolderUrl(std::u16string_view root, std::u16string_view token,
                            std::u16string_view name) {
    return ClientCall(root, u"/gallery/favorite", token)
        .Add(u"operate", u"add")
        .Add(u"favorites", name)
        .Text();
}

std::u16string RenameFolderUrl(std::u16string_view root, std::u16string_view token,
                               std::u16string_view folderId, std::u16string_view newName) {
    return ClientCall(root, u"/gallery/favorite", token)
        .Add(u"operate", u"update")
        .Add(u"favorites_id", folderId)
        .Add(u"newname", newName)
        .Text();
}

std::u16string DeleteFolderUrl(std::u16string_view root, std::u16string_view token,
                               std::u16string_view folderId) {
    return ClientCall(root, u"/gallery/favorite", token)
        .Add(u"favorites_id", folderId)
        .Add(u"operate", u"del")
        .Text();
}

std::u16string ListFolderBlocksUrl(std::u16string_view root, std::u16string_view token,
                                   std::u16string_view folderId) {
    return ClientCall(root, u"/gallery/favorite_dwgs", token).Add(u"favorites_id", folderId).Text();
}

std::u16string CollectBlockUrl(std::u16string_view root, std::u16string_view token,
                               std::u16string_view folderId, ForceFlag force) {
    return TokenCall(root, u"/gallery/dwg_collectu", token)
        .Add(u"favorites_id", folderId)
        .Add(u"force", ForceText(force))
        .Text();
}

std::u16string DeleteBlockUrl(std::u16string_view root, std::u16string_view token,
                              std::u16string_view folderId, std::u16string_view blockId) {
    return ClientCall(root, u"/gallery/dwg_collect", token)
        .Add(u"operate", u"del")
        .Add(u"favorites_id", folderId)
        .Add(u"dwg_id", blockId)
        .Text();
}

std::u16string RenameBlockUrl(std::u16string_view root, std::u16string_view token,
                              std::u16string_view folderId, std::u16string_view blockId,
                              std::u16string_view newName) {
    return ClientCall(root, u"/gallery/cdwgrn", token)
        .Add(u"favorites_id", folderId)
        .Add(u"dwg_id", blockId)
        .Add(u"newname", newName)
        .Text();
}

std::u16string MoveBlockUrl(std::u16string_view root, std::u16string_view token,
                            std::u16string_view fromId, std::u16string_view toId,
                            std::u16string_view blockId, ForceFlag force) {
    return ClientCall(root, u"/gallery/mvff", token)
        .Add(u"ofid", fromId)
        .Add(u"favorites_id", toId)
        .Add(u"dwg_id", blockId)
        .Add(u"force", ForceText(force))
        .Text();
}

std::u16string SyncStatusUrl(std::u16string_view root, std::u16string_view token) {
    return TokenCall(root, u"/gallery/lfstatu", token).Text();
}

std::u16string SyncFoldersUrl(std::u16string_view root, std::u16string_view token,
                              const std::vector<std::u16string>& folderNames) {
    std::u16string joined;
    for (const std::u16string& name : folderNames) {
        if (&name != &folderNames.front())
            joined += u'*';
        joined += name;
    }
    return TokenCall(root, u"/gallery/lfsync", token).Add(u"fs", joined).Text();
}

std::u16string UploadCollectionUrl(std::u16string_view root) {
    return net::ServiceUrl(root, u"/gallery/lfupload").Text();
}

std::u16string EndUploadUrl(std::u16string_view root, std::u16string_view token) {
    return TokenCall(root, u"/gallery/lfupload_end", token).Text();
}

std::u16string ShareFavoritesUrl(std::u16string_view root, std::u16string_view token) {
    return TokenCall(root, u"/gallery/sharef", token).Text();
}

} // namespace favorites
