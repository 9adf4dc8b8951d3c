#pragma once

#include "favorites/FavoritesReplies.h"
#include "favorites/FolderIndex.h"

#include <filesystem>
#include <optional>
#include <vector>

// The service side of loading the favorites and of opening a folder: the requests, in their
// order, and the decision whether their replies can be applied to the mirror.
namespace favorites {

class FavoritesService;

// Lists the user's folders. A user without any folder ("empty") gets the default folder
// "收藏夹1" and the collection is listed again, whatever that second reply is. None when a
// request failed or the list used is not XML: the load then fails and the mirror stays as it
// was. A reply without "root" lists no folders.
std::optional<std::vector<FolderEntry>> FetchFolderList(FavoritesService& service);

// The block list of the folder at folderPath. None, without a request, when the index has no
// id for it; none when the request failed or the reply is not XML: the folder then keeps the
// blocks it had.
std::optional<std::vector<BlockEntry>> FetchBlockList(FavoritesService& service,
                                                      const FolderIndex& index,
                                                      const std::filesystem::path& folderPath);

} // namespace favorites
