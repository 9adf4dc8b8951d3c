#include "ui/main/FavoritesRow.h"

#include <algorithm>
#include <system_error>

#include "base/Clock.h"
#include "base/DataFolders.h"
#include "base/Diagnostics.h"
#include "base/TextConvert.h"
#include "base/TimerService.h"
#include "catalogue/LibraryNode.h"
#include "favorites/FavoritesMirror.h"
#include "favorites/FavoritesService.h"
#include "favorites/FolderFetch.h"
#include "favorites/MirrorNames.h"
#include "host/HostSession.h"
#include "net/WebClient.h"
#include "platform/Window.h"
#include "ui/controls/ViewMessages.h"
#include "ui/favorites/FavoritesAccess.h"
#include "ui/main/GalleryPane.h"
#include "ui/main/MainIds.h"

namespace {

namespace fs = std::filesystem;
using favorites::BlockEntry;
using favorites::FolderEntry;

constexpr std::uint64_t kPressGapMs = 350;
// The list's right edge is drawn again once the window manager has settled the list.
constexpr unsigned kRightEdgeMs = 1000;
constexpr int kStatusLoading = 1;
constexpr int kStatusLoadFailed = 3;
constexpr int kStatusReady = -1;

} // namespace

FavoritesRow::~FavoritesRow() {
    if (m_context)
        m_context->timers.StopAll(this);
}

void FavoritesRow::Attach(const ui::PaneContext& context, GalleryPane& gallery,
                          FavoritesSurroundings& around, StatusSink status,
                          OldCollectionCheck check) {
    m_check = std::move(check);
    m_context = &context;
    m_gallery = &gallery;
    m_around = &around;
    m_status = std::move(status);
}

int FavoritesRow::Load(bool silent) {
    host::HostSession* session = m_around->Session();
    if (!session || (session->UserId() <= 0 && session->RequestSignIn() <= 0))
        return 0;
    const int user = session->UserId();
    const std::u16string token = session->UserToken();
    auto status = [&](int value) {
        if (!silent)
            m_status(value);
    };
    if (token.empty()) {
        status(kStatusLoadFailed);
        return 0;
    }
    if (const int checked = m_check(); checked != 1)
        return checked;
    status(kStatusLoading);
    using Listed = std::optional<std::vector<FolderEntry>>;
    const std::optional<Listed> listed = CallFavorites<Listed>(
        m_context->serviceWait, {m_context->settings, m_context->serviceRoot, token},
        [](favorites::FavoritesService& service) { return favorites::FetchFolderList(service); });
    // A wait that did not end with the reply (another one runs, or the window is ending) or a
    // user who changed meanwhile leaves the mirror as it is.
    if (!listed || session != m_around->Session() || session->UserId() != user)
        return 0;
    if (!*listed) {
        status(kStatusLoadFailed);
        return 0;
    }
    const fs::path root = favorites::FavoritesRoot(m_context->dataFolder, user);
    const favorites::FolderListChange change = favorites::ApplyFolderList(root, **listed, m_index);
    m_around->SetFavoritesNode(favorites::MakeFavoritesNode(root, change.folders));
    m_around->FavoritesLoaded(root);
    status(kStatusReady);
    return 1;
}

void FavoritesRow::Show(const std::u16string& folderName) {
    const int loaded = Load(false);
    if (loaded == 0) {
        m_refresh = true;
        m_around->ReturnToPreviousRow();
        return;
    }
    host::HostSession* session = m_around->Session();
    if (loaded == 2)
        m_itemCount = 0; // only the status shows
    if (loaded == 2 || !session || session->UserId() <= 1)
        return;
    const catalogue::LibraryNode* node = m_around->FavoritesNode();
    if (!node || node->folders.empty()) {
        m_itemCount = 0;
        m_selected.reset();
        m_gallery->Forget();
        m_context->window.Invalidate();
        m_context->window.SetTimer(ui::ids::kTimerRightEdge, kRightEdgeMs);
        return;
    }
    size_t index = 0;
    const size_t buttons = std::min(node->folders.size(), favorites::kFolderButtonCount);
    for (size_t i = buttons; i-- > 0;)
        if (node->folders[i]->name == folderName)
            index = i;
    m_itemCount = static_cast<int>(node->folders.size());
    m_refresh = true;
    m_gallery->ShowGallery(*node, index, true);
    Open(index);
}

void FavoritesRow::OnFolderButton(unsigned id) {
    const std::uint64_t now = m_context->clock.NowMs();
    if (m_lastPressMs && now - *m_lastPressMs < kPressGapMs)
        return;
    m_lastPressMs = now;
    const size_t index = id - ui::ids::kFirstSubCategory;
    if (m_selected == index && !m_refresh)
        return;
    platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent,
                          ui::ids::kEventEnableDelete, -1);
    Open(index);
}

// Lists folder index with the blocks the service lists for it now; a failed or unreadable reply
// leaves the blocks it had.
void FavoritesRow::Open(size_t index) {
    m_refresh = false;
    catalogue::LibraryNode* node = m_around->FavoritesNode();
    if (!node || index >= node->folders.size() || index >= favorites::kFolderButtonCount)
        return;
    const fs::path folderPath = node->folders[index]->path;
    host::HostSession* session = m_around->Session();
    const favorites::IndexedFolder* known = m_index.FindByPath(folderPath);
    if (session && known && !known->key.id.empty()) {
        using Listed = std::optional<std::vector<BlockEntry>>;
        const std::optional<Listed> listed = CallFavorites<Listed>(
            m_context->serviceWait,
            {m_context->settings, m_context->serviceRoot, session->UserToken()},
            [index = m_index, folderPath](favorites::FavoritesService& service) {
                return favorites::FetchBlockList(service, index, folderPath);
            });
        if (listed && *listed)
            ApplyBlocks(folderPath, **listed);
    }
    // The tree may have been rebuilt while the window waited: look the folder up again.
    node = m_around->FavoritesNode();
    if (!node || index >= node->folders.size() || node->folders[index]->path != folderPath)
        return;
    m_selected = index;
    m_gallery->ShowGallery(*node, index, true);
    m_itemCount = m_gallery->ItemCount();
    SelectFirstBlock();
    platform::PostMessage(m_context->window.Handle(), ui::kMsgFavoritesEvent,
                          ui::kFavoritesStatusShown, 0);
    m_context->window.SetTimer(ui::ids::kTimerRightEdge, kRightEdgeMs);
}

// The first block is selected and takes the focus (the second when the first is the
// advertisement tile); with none the selection is empty.
void FavoritesRow::SelectFirstBlock() {
    const int first = m_gallery->ShownNode(0) ? 0 : 1;
    if (m_itemCount <= first) {
        platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent, ui::kViewSelect, -1);
        return;
    }
    CDWGListView& list = m_gallery->Thumbnails();
    list.SetSelectedItem(first);
    list.EnsureVisible(first);
    list.SetFocus();
    platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent, ui::kViewSelect, first);
}

void FavoritesRow::ApplyBlocks(const fs::path& folderPath, const std::vector<BlockEntry>& blocks) {
    const favorites::IndexedFolder* known = m_index.FindByPath(folderPath);
    catalogue::LibraryNode* node = m_around->FavoritesNode();
    if (!known || !node)
        return;
    const favorites::BlockListChange change =
        favorites::ApplyBlockList(known->key, blocks, m_index);
    for (auto& folder : node->folders)
        if (folder->path == folderPath)
            favorites::SetBlockNodes(*folder, change.blocks);
}

std::optional<fs::path> FavoritesRow::OpenFolderPath() const {
    const catalogue::LibraryNode* node = m_around->FavoritesNode();
    if (!m_selected || !node || *m_selected >= node->folders.size())
        return std::nullopt;
    return node->folders[*m_selected]->path;
}

void FavoritesRow::Reopen() {
    if (!m_selected)
        return;
    m_refresh = true;
    Open(*m_selected);
}

void FavoritesRow::OnMissingDrawing(int index) {
    m_downloads.Report(index);
    m_context->timers.Start(this, ui::ids::kTimerFavoritesDownloads,
                            favorites::FavoritesDownloads::kStillMs, [this] {
                                m_context->timers.Stop(this, ui::ids::kTimerFavoritesDownloads);
                                CheckDownloads();
                            });
}

// Timer 1008: only in the favorites row; reports that came while another row was shown wait
// for the next check.
void FavoritesRow::CheckDownloads() {
    if (!m_around->FavoritesRowShown())
        return;
    m_downloads.Check([this](int index) { return VisiblePath(index); });
    StartDownloads();
}

std::optional<fs::path> FavoritesRow::VisiblePath(int index) const {
    const catalogue::LibraryNode* node = m_gallery->ShownNode(index);
    if (!node)
        return std::nullopt;
    const CDWGListView& list = m_gallery->Thumbnails();
    const platform::Rect item = list.ItemRect(index);
    const platform::Rect client = list.ClientRect();
    if (item.bottom <= client.top || item.top >= client.bottom)
        return std::nullopt;
    return node->path;
}

// The address is looked up here, on the window's thread, and handed to the worker with the path.
void FavoritesRow::StartDownloads() {
    while (std::optional<fs::path> path = m_downloads.Next()) {
        const std::u16string url =
            m_index.UrlOf(base::Utf8ToUtf16(path->parent_path().filename().string()),
                          base::Utf8ToUtf16(path->filename().string()));
        base::Settings& settings = m_context->settings;
        m_context->workers.Start([this, path = *path, url, &settings] {
            bool ok = false;
            if (!url.empty()) {
                net::WebClient client(settings);
                std::error_code error;
                ok = client.DownloadFile(url, path, nullptr, net::kStoredStack, 0, nullptr) &&
                     fs::is_regular_file(path, error);
            }
            if (!ok) {
                std::error_code error;
                fs::remove(path, error); // never a link's target: remove takes the link itself
            }
            return platform::WorkerJobs::Completion([this, path, ok] { OnDownloaded(path, ok); });
        });
    }
}

// A drawing that arrives for a block its folder no longer lists (deleted, moved or renamed while
// it was on its way) is removed at once: nothing else would ever take it out of the mirror.
bool FavoritesRow::IsListed(const fs::path& path) const {
    const favorites::IndexedFolder* folder = m_index.FindByPath(path.parent_path());
    return folder && folder->FindBlock(base::Utf8ToUtf16(path.filename().string()));
}

void FavoritesRow::OnDownloaded(const fs::path& path, bool ok) {
    m_downloads.Finished(path);
    if (ok && !IsListed(path)) {
        std::error_code error;
        fs::remove(path, error); // the entry itself, never a link's target
        ok = false;
    }
    if (ok) {
        for (int i = 0; i < m_gallery->ItemCount(); ++i) {
            const catalogue::LibraryNode* node = m_gallery->ShownNode(i);
            if (node && node->path == path)
                platform::PostMessage(m_gallery->Thumbnails().Handle(), ui::kMsgRedrawItem, 1, i);
        }
    } else {
        base::DebugOutput("favorites drawing not downloaded");
    }
    StartDownloads();
}
