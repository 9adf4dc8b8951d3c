#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class WebClient;
}

namespace catalogue {

// The catalogue's file in the data folder: the service's last well-formed reply, as it came.
inline constexpr std::u16string_view kCatalogueFileName = u"NewAllGalleryType.xml";
// The catalogue's address below the service root.
inline constexpr std::u16string_view kCataloguePath = u"/oss/selpageinfo";

// One gallery of the catalogue. Its name is also its folder's name in the data folder.
struct GalleryItem {
    std::u16string name{};
    std::u16string url{};      // address of the gallery's package
    std::u16string ver{};      // package version, a decimal integer in text
    std::u16string size{};     // package size in bytes, a decimal integer in text
    std::u16string describe{}; // description text
    std::u16string extra{};    // always empty after loading
    bool operator==(const GalleryItem&) const = default;
};

// The gallery types of the catalogue: a map from the type key ("001_" + the type's id for the
// first type, "002_" + id for the second...) to the type's galleries in document order.
class GalleryCatalogue {
public:
    using Types = std::map<std::u16string, std::vector<GalleryItem>>;

    // Replaces the held catalogue as a whole with the one in text. False, with the catalogue
    // unchanged, when the text holds no "root" element. Galleries whose name could not be a
    // folder name are left out.
    bool Build(std::u16string text);

    // The first gallery of this exact name, types in key order; an all-empty record when none.
    GalleryItem FindGallery(std::u16string_view name) const;

    const Types& TypeMap() const { return m_types; }
    // True once a catalogue has been built (it may hold no type).
    bool IsLoaded() const { return m_loaded; }

private:
    Types m_types;
    bool m_loaded = false;
};

// Builds catalogue from the file in dataFolder; false (catalogue unchanged) when the file is
// missing or holds no "root".
bool LoadCatalogue(const std::filesystem::path& dataFolder, GalleryCatalogue& catalogue);

// Stores reply as the catalogue file when it is a well-formed document whose element is "root";
// any other reply leaves the disk untouched. The file is replaced atomically.
bool StoreCatalogueReply(const std::filesystem::path& dataFolder, std::u16string reply);

// Posts an empty request to serviceRoot + "/oss/selpageinfo" and stores the reply as above.
// True when a new catalogue file is in place.
bool FetchCatalogue(net::WebClient& client, std::u16string_view serviceRoot,
                    const std::filesystem::path& dataFolder);

// Whether the hourly refresh goes on at a local hour: at once outside the service's busy hours
// (9, 10, 14 and 15 o'clock); in them only for one start in ten (randomPercent, 0 to 99, below 10),
// so that not every copy of the program asks at the same time.
bool HourlyRefreshGoesOn(int localHour, int randomPercent);

} // namespace catalogue
