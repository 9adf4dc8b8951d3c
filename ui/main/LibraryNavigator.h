#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/LibraryNode.h"
#include "ui/main/PaneContext.h"

class CategoryPane;
class GalleryPane;

// What navigation asks of the window's row and tab switch.
class RowSwitch {
public:
    virtual ~RowSwitch() = default;
    // Selects row and switches to it.
    virtual void SwitchToRow(int row) = 0;
    // A navigation leaves the search tab first, when the search debounce allows.
    virtual void LeaveSearchForNavigation() = 0;
    // Shows row again at once (its gallery was rebuilt).
    virtual void ShowRowAgain() = 0;
    // The signed-in user's id; -1 without a host session.
    virtual int UserId() const = 0;
    // Loads the favorites from the service: 1 loaded, 0 failed or not possible, 2 the migration
    // of an old collection is pending or running.
    virtual int ReloadFavorites() = 0;
};

// The library tree and the way through it: loading and resyncing the tree with the category rows
// and their badges, opening a pending path ("/gallery/sub-category", "/我的收藏/..."), adding a
// gallery to the shown ones, rebuilding a gallery after its package, and the recently used list
// that lives in the tree's root.
class LibraryNavigator {
public:
    LibraryNavigator() = default;
    ~LibraryNavigator();
    LibraryNavigator(const LibraryNavigator&) = delete;
    LibraryNavigator& operator=(const LibraryNavigator&) = delete;

    // Every reference must outlive the navigator.
    void Attach(const ui::PaneContext& context, CategoryPane& categories, GalleryPane& gallery,
                RowSwitch& rows);

    // Rebuilds the tree from the data folder; the view is ready 150 ms later (timer 1011).
    void LoadTree();
    // View event 0: fills the category rows, then opens the reopen path's node or row 0.
    void OnViewReady();
    // View event 6: brings the tree in line with the shown galleries (while visible is true).
    void Resync(bool visible);
    // View event 19: recomputes the rows' badges.
    void UpdateBadges();

    // Makes path the pending path and opens it.
    void NavigateTo(const std::u16string& path);
    // View event 8: opens the pending path, if any.
    void Navigate();
    // Adds gallery name to the shown galleries and opens it (loading the tree again if added).
    void AddShownGallery(const std::u16string& name);
    // The package of gallery was installed: its node is read again and shown again if shown.
    void GalleryInstalled(const std::u16string& gallery);
    // A host request drops the node to reopen after a rebuild.
    void ClearReopenPath() { m_reopenPath.clear(); }
    // The sub-category that the pending switch opens; empty for the first. Taking it empties it.
    std::u16string TakePendingSubCategory() { return std::exchange(m_pendingSubCategory, {}); }

    // An inserted block goes to the front of the recently used list (not while that list is
    // shown); a block whose file went away is dropped from it.
    void RememberUse(const std::filesystem::path& path, bool recentlyUsedShown);
    void ForgetRecentlyUsed(const std::filesystem::path& path);
    // Writes "RecentlyUse.xml"; false when it could not be written.
    bool SaveRecentlyUsed() const;

    const catalogue::LibraryNode* Root() const { return m_root.get(); }
    // The favorites node ("我的收藏") under the root; null when there is none.
    catalogue::LibraryNode* Favorites();
    // Puts node in place of the favorites node, first among the root's folders (the category
    // rows do not list it); the gallery pane lets go of the old one. Nothing without a tree.
    void SetFavorites(std::unique_ptr<catalogue::LibraryNode> node);
    // True once the view was first ready.
    bool Loaded() const { return m_loaded; }

private:
    void ViewReadyLater();

    const ui::PaneContext* m_context = nullptr;
    CategoryPane* m_categories = nullptr;
    GalleryPane* m_gallery = nullptr;
    RowSwitch* m_rows = nullptr;
    std::unique_ptr<catalogue::LibraryNode> m_root;
    std::u16string m_pendingPath;       // relative to the data folder, beginning with "/"
    std::filesystem::path m_reopenPath; // a full path to open again after the tree is rebuilt
    std::u16string m_pendingSubCategory;
    int m_lastFavoritesUser = -1;
    bool m_loaded = false;
};
