#pragma once

#include "tools/service/LibraryScanner.h"

#include <filesystem>
#include <string>
#include <vector>

namespace service {

// The galleries served: read from a library folder, each with its package built once into a
// package folder. Read-only after Load, so the server threads share it without a lock.
class GalleryStore {
public:
    // Reads the library and builds every package. False when a package cannot be built; the
    // galleries whose packages were built are served all the same.
    bool Load(const std::filesystem::path& libraryFolder,
              const std::filesystem::path& packageFolder);

    const std::vector<GalleryType>& Types() const { return m_types; }
    // The catalogue reply: "root", one "type" per gallery type with its "id", one "item" per
    // gallery with "name", "url" (baseUrl + PackagePath), "ver", "size" and "describe"; UTF-8,
    // one element per line ended by CR LF. Galleries without a package are left out.
    std::string CatalogueXml(const std::string& baseUrl) const;
    // The url path of a gallery's package: "/package/<type id>/<name>.zip", percent-encoded.
    static std::string PackagePath(const GalleryEntry& gallery);
    // The gallery whose package path has these (percent-decoded) parts, or nullptr.
    const GalleryEntry* Find(const std::string& typeId, const std::string& name) const;

private:
    std::vector<GalleryType> m_types;
};

} // namespace service
