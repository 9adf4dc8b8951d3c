#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace net {
class WebClient;
}

namespace catalogue {

// The advertisement files below the data folder: "ad/ad.xml" and one "ad/<gallery>.png" each.
inline constexpr std::u16string_view kAdFolderName = u"ad";
inline constexpr std::u16string_view kAdFileName = u"ad.xml";
// The advertisement request below the service root, with its fixed parameters.
inline constexpr std::u16string_view kAdRequestPath = u"/gallery/gad";
inline constexpr std::u16string_view kAdRequestType = u"企业";
inline constexpr int kAdRequestImageType = 0;

// One gallery's advertisement. The picture is the local PNG file; the window loads it.
struct AdItem {
    std::u16string name{};           // label shown under the picture
    std::u16string url{};            // address of the picture on the web
    std::u16string target{};         // link opened when the advertisement is clicked
    std::u16string ver{};            // picture version, compared as a decimal integer
    std::filesystem::path picture{}; // the PNG when it is on disk; empty when there is none
    bool on = false;                 // the advertisement is active
    bool operator==(const AdItem&) const = default;
};

// The advertisement map, keyed by gallery name, shared by the window's thread and the fetch
// worker. Every read and change takes the advertisement lock, so a reader never sees a record
// while the fetch replaces it.
class AdBoard {
public:
    using Map = std::map<std::u16string, AdItem>;

    // A copy of the record of gallery; nothing when there is none.
    std::optional<AdItem> Find(std::u16string_view gallery) const;
    // True when gallery has an active advertisement.
    bool IsActive(std::u16string_view gallery) const;
    // A copy of the whole map.
    Map Snapshot() const;
    // Replaces the whole map in one step.
    void Replace(Map map);
    // Counts the changes; a window that keeps loaded pictures reloads them when it moves.
    std::uint64_t Generation() const;

private:
    mutable std::mutex m_lock;
    Map m_map;
    std::uint64_t m_generation = 0;
};

// The folder of the advertisement files.
std::filesystem::path AdFolder(const std::filesystem::path& dataFolder);

// Start-up load: creates the advertisement folder when it is missing (the board stays empty),
// else reads ad.xml into the board, one record per "item" (a later one replaces an earlier one
// of the same gallery). Items whose gallery name could not be a file name are skipped. False
// when there was no file to read or it is not well-formed; the board is then left as it was.
bool LoadAds(const std::filesystem::path& dataFolder, AdBoard& board);

// The worker's refresh: posts the advertisement request to the service. Only a readable reply
// (a well-formed document with "root") changes anything: every stored gallery whose name does not
// occur in the reply's text is switched off, and each reply item is stored, its picture
// downloaded when the reply's version is below the stored one, the url changed or the file is
// missing. A failed request or an unreadable reply changes nothing and returns false. Network
// work runs without the lock; the board changes in one step at the end. Never writes ad.xml.
bool FetchAds(net::WebClient& client, std::u16string_view serviceRoot,
              const std::filesystem::path& dataFolder, AdBoard& board);

// Replaces ad.xml with the active records, in gallery order: UTF-8 with a byte-order mark, lines
// ended by a lone carriage return, values escaped. Creates the folder when missing. False when
// the file cannot be written; the old file then stays as it was.
bool SaveAds(const std::filesystem::path& dataFolder, const AdBoard& board);

// Whether the thumbnail list's item 0 is the advertisement: at least two items, the first of
// them the placeholder that holds no block.
bool IsAdTileShown(std::size_t shownCount, bool firstIsPlaceholder);

// The thumbnail list's question: true when item 0 is the advertisement (IsAdTileShown); item then
// holds gallery's record, or an empty one when the board has none.
bool GetAdItem(const AdBoard& board, std::u16string_view gallery, std::size_t shownCount,
               bool firstIsPlaceholder, AdItem& item);

} // namespace catalogue
