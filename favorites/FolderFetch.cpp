#include "favorites/FolderFetch.h"

#include "favorites/FavoritesService.h"
#include "favorites/MirrorNames.h"

namespace favorites {

std::optional<std::vector<FolderEntry>> FetchFolderList(FavoritesService& service) {
    std::optional<CollectionReply> reply = service.ListCollection();
    if (reply && reply->empty) {
        if (!service.AddFolder(kDefaultFolderName))
            return std::nullopt;
        reply = service.ListCollection();
    }
    if (!reply || reply->empty || reply->list.form == ReplyForm::NotXml)
        return std::nullopt;
    return std::move(reply->list.folders);
}

std::optional<std::vector<BlockEntry>> FetchBlockList(FavoritesService& service,
                                                      const FolderIndex& index,
                                                      const std::filesystem::path& folderPath) {
    const IndexedFolder* folder = index.FindByPath(folderPath);
    if (!folder || folder->key.id.empty())
        return std::nullopt;
    std::optional<BlockListReply> reply = service.ListFolderBlocks(folder->key.id);
    if (!reply || reply->form == ReplyForm::NotXml)
        return std::nullopt;
    return std::move(reply->blocks);
}

} // namespace favorites
