#pragma once

#include "tools/service/FavoritesStore.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace service {

// The folder list reply: "root", then one empty "favorites" element per folder with
// "favorites_id" and "favorites_name", in the order given; lines end with CR LF.
std::string FolderListXml(const std::vector<FavoriteFolder>& folders);
// The block list reply: "root", then one empty "dwg" element per block with "dwg_id",
// "filename", "dwg_url" (baseUrl + FavoriteDrawingPath) and "dwg_info".
std::string BlockListXml(const std::vector<FavoriteBlock>& blocks, const std::string& baseUrl);
// Where a block's drawing downloads from: "/favdwg/<block id>".
std::string FavoriteDrawingPath(const std::string& blockId);

// Installs the favorites calls below "/gallery/" (GET and POST each), every one carrying
// "usertoken" except the upload of an old collection, and the drawings at FavoriteDrawingPath.
// Query values are percent-decoded, names read as UTF-8 or else GB18030. An unknown token is
// answered "error" ("3" for collecting). Uploaded archives pass through intakeFolder.
void InstallFavoritesRoutes(httplib::Server& server, FavoritesStore& store,
                            std::filesystem::path intakeFolder,
                            std::function<std::string()> baseUrl);

} // namespace service
