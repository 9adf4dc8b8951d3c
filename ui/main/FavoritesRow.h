#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "favorites/FavoritesDownloads.h"
#include "favorites/FolderIndex.h"
#include "ui/controls/ServiceWait.h"
#include "ui/main/PaneContext.h"

class GalleryPane;
namespace catalogue {
struct LibraryNode;
}
namespace host {
class HostSession;
}

// What the favorites row needs of the window around it.
class FavoritesSurroundings {
public:
    virtual ~FavoritesSurroundings() = default;
    // The host session; null before it starts.
    virtual host::HostSession* Session() const = 0;
    // The favorites node of the library tree; null when there is none.
    virtual catalogue::LibraryNode* FavoritesNode() = 0;
    // Puts a freshly loaded favorites node into the tree.
    virtual void SetFavoritesNode(std::unique_ptr<catalogue::LibraryNode> node) = 0;
    // The favorites could not be loaded: the row shown before comes back.
    virtual void ReturnToPreviousRow() = 0;
    virtual bool FavoritesRowShown() const = 0;
    // The favorites of the user were loaded into the mirror at root (the search finds them there).
    virtual void FavoritesLoaded(const std::filesystem::path& root) = 0;
    // Switches to the favorites row, which loads the favorites again.
    virtual void SwitchToFavoritesRow() = 0;
    // The category row selected (0 recently used, 1 favorites, then the galleries).
    virtual int SelectedRow() const = 0;
    virtual bool SearchShown() const = 0;
    // The library tree's root (the data folder); null before it is loaded.
    virtual const catalogue::LibraryNode* Library() const = 0;
    // Opens the favorites folder of that name in the favorites row, loading the favorites first.
    virtual void OpenFavoritesFolder(const std::u16string& name) = 0;
    // A block was collected: the search shows its path as collected.
    virtual void BlockCollected(const std::filesystem::path& path) = 0;
};

// The favorites row's content: loading the user's folders from the service into the mirror and
// the tree, the folder buttons (the gallery pane's sub-category buttons), opening a folder with
// its blocks from the service, and the downloads of the drawings shown. Each service call runs on
// a worker while the window waits and keeps answering; after the wait the user is checked again.
class FavoritesRow {
public:
    // Sets the favorites status shown in the row (2525 wparam 5, synchronously).
    using StatusSink = std::function<void(int status)>;
    // The check for an old collection before a load: 1 load, 2 pending (status set), 0 stop.
    using OldCollectionCheck = std::function<int()>;

    FavoritesRow() = default;
    ~FavoritesRow();
    FavoritesRow(const FavoritesRow&) = delete;
    FavoritesRow& operator=(const FavoritesRow&) = delete;

    // Every reference must outlive the row.
    void Attach(const ui::PaneContext& context, GalleryPane& gallery, FavoritesSurroundings& around,
                StatusSink status, OldCollectionCheck check);

    // Loads the folder list: 1 loaded, 0 failed or not possible (not signed in, no token, the
    // service unreachable or answering what is no list), 2 a migration is pending. silent sends
    // no status.
    int Load(bool silent);
    // The category switch to the favorites row: loads, then shows the folder buttons and opens
    // the folder named folderName (the first when none has that name).
    void Show(const std::u16string& folderName);
    // A folder button (2080 + index) in the favorites row. Presses within 350 ms of the last one
    // taken are dropped; the folder shown is opened again only after a change.
    void OnFolderButton(unsigned id);
    // 2525 wparam 0: the thumbnail list shows item index whose drawing is missing.
    void OnMissingDrawing(int index);

    // The folders and blocks of the mirror loaded last; the favorites actions change it after
    // the service accepted a change.
    const favorites::FolderIndex& Index() const { return m_index; }
    favorites::FolderIndex& Index() { return m_index; }
    // The local path of the folder that is open; none before one opened.
    std::optional<std::filesystem::path> OpenFolderPath() const;
    // Lists the open folder again from the service (after one of its blocks changed).
    void Reopen();
    // Buttons shown, then, once a folder is open, the blocks it lists.
    int ItemCount() const { return m_itemCount; }
    // Drawings being downloaded now.
    size_t DownloadsRunning() const { return m_downloads.RunningCount(); }

private:
    void Open(size_t index);
    void SelectFirstBlock();
    void ApplyBlocks(const std::filesystem::path& folderPath,
                     const std::vector<favorites::BlockEntry>& blocks);
    void CheckDownloads();
    void StartDownloads();
    void OnDownloaded(const std::filesystem::path& path, bool ok);
    bool IsListed(const std::filesystem::path& path) const;
    std::optional<std::filesystem::path> VisiblePath(int index) const;

    const ui::PaneContext* m_context = nullptr;
    GalleryPane* m_gallery = nullptr;
    FavoritesSurroundings* m_around = nullptr;
    StatusSink m_status;
    OldCollectionCheck m_check;
    favorites::FolderIndex m_index;
    favorites::FavoritesDownloads m_downloads;
    bool m_refresh = true;
    std::optional<std::uint64_t> m_lastPressMs;
    std::optional<size_t> m_selected;
    int m_itemCount = 0;
};
