#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/ShownSelection.h"
#include "platform/MessageTable.h"
#include "platform/ToolTip.h"
#include "platform/Window.h"
#include "ui/controls/CSelTypeclassButton.h"
#include "ui/controls/GalleryTileLayout.h"

namespace catalogue {
class GalleryCatalogue;
}

// The scrolling window of the gallery selection: one tile per gallery of the catalogue under the
// name of its type, and the selection the tiles show. Clicking a tile selects or deselects its
// gallery and posts kMsgTileToggled to the parent. Enter and Escape go nowhere here; wheel turns
// go to the parent, which owns the scroll bar.
class CGalleryTypeDlg : public platform::Window {
public:
    static constexpr unsigned kFirstTileId = 2000;
    static constexpr unsigned kLastTileId = 3000;
    static constexpr std::uint32_t kMsgTileToggled = platform::kMsgUser + 100;

    explicit CGalleryTypeDlg(const base::Clock& clock);
    ~CGalleryTypeDlg() override;

    // Creates the window as a child of parent (rect in its client coordinates), hidden.
    bool Create(platform::Window* parent, const platform::Rect& rect);
    void SetSelection(catalogue::ShownSelection selection) { m_selection = std::move(selection); }
    const catalogue::ShownSelection& Selection() const { return m_selection; }

    // Replaces the tiles with one per gallery of catalogue (an unloaded catalogue gives none),
    // each selected when the selection holds its name, and scrolls back to the top.
    void BuildTiles(const catalogue::GalleryCatalogue& catalogue);
    // Deselects every tile and empties the selection.
    void ClearSelection();

    // The content's height and the scroll offset, in pixels.
    int ContentHeight() const;
    int ScrollOffset() const { return m_offset; }
    // Moves the content up by offset pixels from its top.
    void SetScrollOffset(int offset);

    std::size_t TileCount() const { return m_tiles.size(); }
    CSelTypeclassButton& Tile(std::size_t index) { return *m_tiles[index]; }
    const platform::ToolTip& ToolTips() const { return m_tips; }

    VELMORA_MESSAGE_TABLE(CGalleryTypeDlg, platform::Window);

protected:
    void OnPaint(platform::Canvas& canvas) override;
    void OnKeyDown(int, platform::Modifiers) override {}
    void OnMouseWheel(int delta, platform::Point point) override;

private:
    void OnTile(unsigned id);
    void PlaceTiles();
    void PaintHeadings(platform::Canvas& canvas);

    struct Heading {
        std::u16string name;
        int b = 0; // layout units
    };

    catalogue::ShownSelection m_selection;
    ui::ToggleGuard m_guard;
    std::vector<std::unique_ptr<CSelTypeclassButton>> m_tiles;
    std::vector<platform::Rect> m_tileUnits;
    std::vector<Heading> m_headings;
    int m_contentUnits = 0;
    int m_offset = 0;
    platform::ToolTip m_tips;
};
