#pragma once

#include <cstdint>
#include <string>

// What the host session asks of the objects around it, split by concern so that each is answered
// by the object that owns it. Every call comes on the GUI thread.
namespace host {

// How the main window leaves the search tab for a host request. Each form does nothing when the
// search tab is not the active one.
enum class SearchLeave {
    Debounced,             // leave when the search debounce allows (3044 wparam 0, request 411)
    ClearReopenPathSettle, // empty the reopen path, leave (debounced), then wait 500 ms (412)
    ClearReopenPath,       // empty the reopen path and leave (sign-out, 3044 wparam 6)
};

enum class Topmost { No, Yes };

// The main window's visibility and life.
class WindowVisibility {
public:
    virtual ~WindowVisibility() = default;
    // Shows the main window and brings it to the top; Topmost::Yes also keeps it above others.
    virtual void ShowAndRaise(Topmost topmost) = 0;
    virtual void HideWindow() = 0;
    // Redraws the strip along the main window's right edge a little later, once the window
    // manager has shown the window.
    virtual void RedrawEdgeLater() = 0;
    // Asks the message loop to end; the process ends after it.
    virtual void Quit() = 0;
};

// What the main window shows: its rows, its search tab, and the places the host opens.
class HostNavigation {
public:
    virtual ~HostNavigation() = default;
    virtual void LeaveSearchTab(SearchLeave how) = 0;
    virtual void SelectFavoritesRow() = 0;
    virtual void SelectRecentlyUsedRow() = 0;
    virtual bool IsFavoritesRowShown() const = 0;
    // Request 411: reload the favorites and show the thumbnail list when that succeeds.
    virtual void OpenFavoritesFromHost(const std::u16string& text) = 0;
    // Request 412 with a path that begins with "/我的收藏": make it the pending path and open it.
    virtual void OpenFavoritesPathFromHost(const std::u16string& path) = 0;
    // Request 412 with a gallery name (checked to stay inside the data folder): add it to the
    // shown galleries.
    virtual void OpenGalleryFromHost(const std::u16string& name) = 0;
    // Request 414: switch to the search tab, fill the search box and search when the debounce
    // allows.
    virtual void SearchFromHost(const std::u16string& text) = 0;
    // The user signed out (3044 wparam 6): the search no longer finds that user's favorites.
    virtual void ForgetFavorites() = 0;
};

// The user's data that the host's end message saves or drops.
class SessionPersistence {
public:
    virtual ~SessionPersistence() = default;
    virtual void SaveRecentlyUsed() = 0;
    virtual void SaveAdvertisementState() = 0;
    // Deletes the search cache; it is rebuilt on the next start, and a folder that cannot be
    // removed is left.
    virtual void DeleteSearchCache() = 0;
};

// The invisible modal wait while the host is asked to answer (sign-in, feedback).
class HostWaits {
public:
    virtual ~HostWaits() = default;
    // Hides and disables the main window while the host is asked to answer.
    virtual void HideForHostWait() = 0;
    // Runs the invisible modal wait; returns after EndHostWait was called.
    virtual void RunHostWait() = 0;
    // Ends the modal wait that RunHostWait runs.
    virtual void EndHostWait() = 0;
    // Shows and enables the main window again after the wait.
    virtual void ShowAfterHostWait() = 0;
};

// The four objects a host session works with; each must outlive the session.
struct HostSessionOwners {
    WindowVisibility& visibility;
    HostNavigation& navigation;
    SessionPersistence& persistence;
    HostWaits& waits;
};

} // namespace host
