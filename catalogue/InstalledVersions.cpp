#include "catalogue/InstalledVersions.h"

#include "base/IniFile.h"
#include "base/TextNumbers.h"

namespace catalogue {

int InstalledVersion(const std::filesystem::path& dataFolder, std::u16string_view gallery) {
    return base::LeadingInt32(
        base::GetProfileString(dataFolder / kVersionFileName, kVersionSection, gallery, u"0"));
}

bool RecordInstalledVersion(const std::filesystem::path& dataFolder, std::u16string_view gallery,
                            std::u16string_view ver) {
    // A gallery without a name has no folder and so no version.
    if (gallery.empty())
        return false;
    return base::WriteProfileString(dataFolder / kVersionFileName, kVersionSection, gallery, ver);
}

bool IsUpdateAvailable(const GalleryItem& item, const std::filesystem::path& dataFolder) {
    if (item.ver.empty())
        return false;
    return InstalledVersion(dataFolder, item.name) < base::LeadingInt32(item.ver);
}

} // namespace catalogue
