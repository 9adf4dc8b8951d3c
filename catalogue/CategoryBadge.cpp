#include "catalogue/CategoryBadge.h"

#include "base/SafeName.h"
#include "base/TextConvert.h"
#include "catalogue/InstalledVersions.h"

namespace catalogue {
namespace {

const LibraryNode* NodeAt(const LibraryNode& root, const std::filesystem::path& path) {
    for (const auto* list : {&root.folders, &root.files})
        for (const auto& node : *list)
            if (node->path == path)
                return node.get();
    return nullptr;
}

} // namespace

CategoryBadge BadgeOf(const LibraryNode& root, const GalleryCatalogue& catalogue,
                      const std::filesystem::path& dataFolder, std::u16string_view gallery) {
    if (!base::IsSafeName(gallery))
        return CategoryBadge::NotDownloaded;
    const LibraryNode* node = NodeAt(root, dataFolder / base::Utf16ToUtf8(gallery));
    if (!node || node->IsFile() || node->folders.empty())
        return CategoryBadge::NotDownloaded;
    return IsUpdateAvailable(catalogue.FindGallery(gallery), dataFolder)
               ? CategoryBadge::UpdateAvailable
               : CategoryBadge::None;
}

} // namespace catalogue
