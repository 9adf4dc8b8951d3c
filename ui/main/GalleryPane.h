#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ToolTip.h"
#include "ui/controls/CDWGListView.h"
#include "ui/controls/CSubclassButton.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MainPainter.h"

namespace catalogue {
struct LibraryNode;
}

// The middle of the main window: the sub-category buttons of the shown gallery and the
// thumbnail list with the nodes behind its items, in display order.
class GalleryPane {
public:
    void Create(platform::Window& parent, const ui::MainLayout& layout, platform::ToolTip& tips);
    // Tells whether a gallery has an active advertisement: its blocks are then listed behind a
    // first item that holds no block (the advertisement tile).
    void SetAdvertised(std::function<bool(std::u16string_view gallery)> advertised) {
        m_advertised = std::move(advertised);
    }

    // Shows the root's files (the recently used list); the sub-category buttons go.
    void ShowRecentlyUsed(const catalogue::LibraryNode& root);
    // Shows gallery's sub-category buttons and the blocks of sub-category index (the first when
    // it is out of range); a gallery without sub-categories shows no list. The list is placed by
    // the number of sub-categories.
    void ShowGallery(const catalogue::LibraryNode& gallery, size_t index, bool favoritesTools);
    // Command 2080 + index: the blocks of that sub-category of the shown gallery.
    void ShowSubCategory(size_t index);
    // A sub-category button's command: its blocks, none selected.
    void OnSubCategoryCommand(unsigned id);
    // View event 1: item index (negative: none) is selected. The status line shows its name; in
    // the favorites row "删除图块" follows (2524 wparam 5).
    void OnSelect(int index, bool favoritesRow);
    // What the window paints of the gallery: whether the list shows, and the selected block.
    void FillPaintState(ui::MainPaintState& state) const;
    void ClearSelection() { m_selectedName.clear(); }
    // Hides the list and the buttons (the search tab, an empty view).
    void HideAll();
    // Lets go of the nodes shown, before the tree that holds them is rebuilt; the list empties.
    void Forget();
    // True when gallery's blocks (or the recently used list's, for the root) are the ones shown.
    bool Shows(const catalogue::LibraryNode& gallery) const { return m_gallery == &gallery; }
    // The gallery whose blocks are shown; null for the recently used list or nothing.
    const catalogue::LibraryNode* ShownGallery() const { return m_gallery; }

    bool ThumbnailsShown() const;
    // The sub-categories of the shown gallery; 0 when it has no local content.
    size_t SubCategoryCount() const;
    // The items of the thumbnail list.
    int ItemCount() const { return static_cast<int>(m_shown.size()); }
    // The node behind item index of the list; null when none.
    const catalogue::LibraryNode* ShownNode(int index) const;
    CDWGListView& Thumbnails() { return m_list; }
    const CDWGListView& Thumbnails() const { return m_list; }

private:
    void ShowBlocks(const std::vector<std::unique_ptr<catalogue::LibraryNode>>& files,
                    bool advertised);
    void PlaceButtons(bool favoritesTools);
    void RedrawStatusLine();

    platform::Window* m_parent = nullptr;
    platform::ToolTip* m_tips = nullptr;
    ui::MainLayout m_layout;
    CDWGListView m_list;
    std::array<CSubclassButton, ui::kSubCategoryButtons> m_buttons;
    const catalogue::LibraryNode* m_gallery = nullptr;
    size_t m_subCategory = 0;
    std::vector<const catalogue::LibraryNode*> m_shown;
    std::function<bool(std::u16string_view)> m_advertised;
    std::u16string m_selectedName;
};
