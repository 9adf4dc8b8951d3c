#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/Ads.h"
#include "platform/Image.h"
#include "ui/controls/AdSource.h"

class GalleryPane;
namespace platform {
class WorkerJobs;
}

// The advertisement tile of the thumbnail list: holds the advertisement map, loads it at start and
// refreshes it on a worker, answers the list's question about item 0 from the gallery pane's
// shown items, opens the target of a clicked tile and writes the map back. The main window owns it.
class AdPane : public AdSource {
public:
    // Hands an address to the desktop's program for links; true when it was opened.
    using LinkOpener = std::function<bool(std::u16string_view)>;

    AdPane();

    // Reads ad.xml from dataFolder, then starts the refresh from serviceRoot on workers; fetched
    // runs on the window's thread once the refresh is done (whether it changed anything or not).
    void Start(platform::WorkerJobs& workers, std::u16string serviceRoot,
               std::filesystem::path dataFolder, std::function<void()> fetched);
    // Serves gallery's thumbnail list: the pane lists an advertised gallery's blocks behind the
    // tile, and its list asks this pane about item 0. Both must outlive the other's use.
    void Attach(GalleryPane& gallery);
    // Writes the active advertisements back to ad.xml; false when it cannot be written.
    bool Save() const;

    // True when gallery has an active advertisement, so its blocks are listed behind a tile.
    bool IsAdvertised(std::u16string_view gallery) const;
    // True when item index of the list is the advertisement tile (index 0 with a block behind it).
    bool IsAdTile(int index) const;
    // Opens the target of the shown gallery's advertisement when index is the tile and the target
    // is an http or https address; false otherwise.
    bool Open(int index);
    // Replaces the desktop's program for links (tests).
    void SetLinkOpener(LinkOpener opener) { m_open = std::move(opener); }

    // The thumbnail list's question: true when item 0 is the advertisement; tile then holds its
    // name and picture (nothing of either when the gallery has no record).
    bool GetAdItem(AdTile& tile) override;

    const catalogue::AdBoard& Board() const { return *m_board; }

private:
    bool ShownItem(catalogue::AdItem& item) const;
    const platform::Image& PictureOf(const std::filesystem::path& file);

    // Shared with the fetch worker, which may outlive the window.
    std::shared_ptr<catalogue::AdBoard> m_board;
    std::filesystem::path m_dataFolder;
    const GalleryPane* m_gallery = nullptr;
    LinkOpener m_open;
    // The last picture loaded, kept until the board or the file changes.
    std::filesystem::path m_pictureFile;
    std::uint64_t m_pictureGeneration = 0;
    platform::Image m_picture;
};
