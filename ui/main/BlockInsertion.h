#pragma once

#include <filesystem>
#include <functional>

#include "platform/Messages.h"

class AdPane;
class GalleryPane;
class LibraryNavigator;
namespace host {
class HostSession;
}
namespace platform {
class Window;
}
namespace ui {
class ViewState;
}

// Putting blocks into the host's drawing: a double-clicked tile (view event 3) or a search
// result's "使用" inserts its drawing while the host that started the window lives, and the block
// goes to the front of the recently used list. The advertisement tile opens its target instead;
// a tile whose file is missing is dropped from the recently used list or, in the favorites,
// waits for its download.
class BlockInsertion {
public:
    // Every reference must outlive this; host gives the session (null before it starts).
    void Attach(platform::Window& window, const ui::ViewState& view, LibraryNavigator& library,
                GalleryPane& gallery, AdPane& ads, std::function<host::HostSession*()> host);

    // View event 3: tile index of the thumbnail list was activated.
    void ActivateTile(platform::LParam index);
    // View event 22: the advertisement tile index was pressed.
    void OpenAdvertisement(platform::LParam index);
    // Inserts the drawing at path and remembers its block.
    void Use(const std::filesystem::path& path);

private:
    bool HostIsLive() const;
    void OnMissingFile(int index, const std::filesystem::path& path);

    platform::Window* m_window = nullptr;
    const ui::ViewState* m_view = nullptr;
    LibraryNavigator* m_library = nullptr;
    GalleryPane* m_gallery = nullptr;
    AdPane* m_ads = nullptr;
    std::function<host::HostSession*()> m_host;
};
