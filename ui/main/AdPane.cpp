#include "ui/main/AdPane.h"

#include <utility>

#include "base/Diagnostics.h"
#include "base/IniSettings.h"
#include "base/Links.h"
#include "catalogue/LibraryNode.h"
#include "net/WebClient.h"
#include "platform/Shell.h"
#include "platform/WorkerJobs.h"
#include "ui/main/GalleryPane.h"

AdPane::AdPane()
    : m_board(std::make_shared<catalogue::AdBoard>()),
      m_open([](std::u16string_view address) { return platform::OpenLink(address); }) {}

void AdPane::Start(platform::WorkerJobs& workers, std::u16string serviceRoot,
                   std::filesystem::path dataFolder, std::function<void()> fetched) {
    m_dataFolder = std::move(dataFolder);
    catalogue::LoadAds(m_dataFolder, *m_board);
    workers.Start([board = m_board, serviceRoot = std::move(serviceRoot), folder = m_dataFolder,
                   fetched = std::move(fetched)]() -> platform::WorkerJobs::Completion {
        net::WebClient client(base::AppSettings());
        const bool changed = catalogue::FetchAds(client, serviceRoot, folder, *board);
        base::DebugOutput(changed ? "advertisements fetched" : "advertisements not fetched");
        return fetched;
    });
}

void AdPane::Attach(GalleryPane& gallery) {
    m_gallery = &gallery;
    gallery.SetAdvertised([this](std::u16string_view name) { return IsAdvertised(name); });
    gallery.Thumbnails().SetAdSource(this);
}

bool AdPane::Save() const {
    return !m_dataFolder.empty() && catalogue::SaveAds(m_dataFolder, *m_board);
}

bool AdPane::IsAdvertised(std::u16string_view gallery) const {
    return m_board->IsActive(gallery);
}

bool AdPane::IsAdTile(int index) const {
    catalogue::AdItem item;
    return index == 0 && ShownItem(item);
}

// The list shows a gallery's blocks behind a placeholder that holds no block when the gallery was
// advertised as it was filled; the record itself is read again at each question.
bool AdPane::ShownItem(catalogue::AdItem& item) const {
    const catalogue::LibraryNode* gallery = m_gallery ? m_gallery->ShownGallery() : nullptr;
    if (!gallery)
        return false;
    return catalogue::GetAdItem(*m_board, gallery->name, size_t(m_gallery->ItemCount()),
                                m_gallery->ItemCount() > 0 && !m_gallery->ShownNode(0), item);
}

bool AdPane::Open(int index) {
    catalogue::AdItem item;
    if (index != 0 || !ShownItem(item))
        return false;
    if (!base::IsOpenableLink(item.target)) {
        base::DebugOutput(u"advertisement target not opened: " + item.target);
        return false;
    }
    return m_open && m_open(item.target);
}

bool AdPane::GetAdItem(AdTile& tile) {
    catalogue::AdItem item;
    if (!ShownItem(item))
        return false;
    tile.name = item.name;
    tile.picture = item.picture.empty() ? platform::Image() : PictureOf(item.picture);
    return true;
}

// The list asks on every paint; the picture is read from disk only when another one is asked for
// or the fetch changed the board (a replaced picture keeps its file name).
const platform::Image& AdPane::PictureOf(const std::filesystem::path& file) {
    const std::uint64_t generation = m_board->Generation();
    if (file != m_pictureFile || generation != m_pictureGeneration) {
        m_pictureFile = file;
        m_pictureGeneration = generation;
        if (!m_picture.Load(file))
            base::DebugOutput("advertisement picture not loaded: " + file.string());
    }
    return m_picture;
}
