#pragma once

#include "tools/service/GalleryStore.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace service {

// The url path of one drawing of a gallery: "/block/<type id>/<gallery>/<sub-category>/<file>",
// each part percent-encoded.
std::string BlockPath(const GalleryEntry& gallery, std::string_view subCategory,
                      std::string_view fileName);

// The block search reply for a text (UTF-8): "root" with nom="1", then one "ver" per gallery with
// a hit (its name, "t" its version), then one "item" per drawing whose file name contains the
// text, ASCII letters compared without regard to case, with "filename", "classify",
// "subclass", "download_url" (baseUrl + BlockPath) and "size". An empty text finds nothing.
std::string SearchReplyXml(const GalleryStore& galleries, std::string_view text,
                           const std::string& baseUrl);

// The drawing a block path names (parts percent-decoded), or an empty path when the parts do
// not name a drawing of a served gallery (names that could leave its folder included).
std::filesystem::path FindBlock(const GalleryStore& galleries, const std::string& typeId,
                                const std::string& gallery, const std::string& subCategory,
                                const std::string& fileName);

} // namespace service
