#include "ui/controls/CGalleryTypeDlg.h"

#include "base/Scale.h"
#include "catalogue/GalleryCatalogue.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "ui/controls/SharedResources.h"

namespace {

using platform::Rect;

// A tile that hands wheel turns on to its window, so that the list scrolls whichever tile the
// pointer rests on.
class GalleryTile : public CSelTypeclassButton {
public:
    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override {
        if (msg == platform::kMsgMouseWheel && Parent())
            return platform::SendMessage(Parent()->Handle(), msg, wparam, lparam);
        return CSelTypeclassButton::WindowProc(msg, wparam, lparam);
    }
};

Rect ToPixels(const Rect& units) {
    int left = base::Px(float(units.left));
    int top = base::Px(float(units.top));
    return {left, top, left + base::Px(float(units.Width())),
            top + base::Px(float(units.Height()))};
}

// The type's name without its order prefix ("001_").
std::u16string TypeName(const std::u16string& key) {
    return key.size() > 4 ? key.substr(4) : std::u16string();
}

} // namespace

CGalleryTypeDlg::CGalleryTypeDlg(const base::Clock& clock) : m_guard(clock) {}

CGalleryTypeDlg::~CGalleryTypeDlg() {
    Destroy();
}

const platform::MessageTable<CGalleryTypeDlg>& CGalleryTypeDlg::Messages() {
    static const auto table = platform::MessageTable<CGalleryTypeDlg>().OnCommandRange(
        kFirstTileId, kLastTileId, &CGalleryTypeDlg::OnTile);
    return table;
}

bool CGalleryTypeDlg::Create(platform::Window* parent, const Rect& rect) {
    return platform::Window::Create(parent, rect, platform::WindowStyle::Child);
}

void CGalleryTypeDlg::BuildTiles(const catalogue::GalleryCatalogue& catalogue) {
    for (auto& tile : m_tiles)
        m_tips.RemoveTool(*tile);
    m_tiles.clear();
    m_headings.clear();
    m_offset = 0;
    std::vector<int> counts;
    for (const auto& [key, items] : catalogue.TypeMap())
        counts.push_back(int(items.size()));
    ui::GalleryTileLayout layout = ui::LayOutGalleryTiles(counts);
    m_tileUnits = layout.tiles;
    m_contentUnits = layout.contentHeight;

    std::size_t type = 0;
    for (const auto& [key, items] : catalogue.TypeMap()) {
        if (layout.headings[type])
            m_headings.push_back({TypeName(key), *layout.headings[type]});
        ++type;
        for (const catalogue::GalleryItem& item : items) {
            unsigned id = kFirstTileId + unsigned(m_tiles.size());
            // The command ids end at 3000; galleries beyond are not offered.
            if (id > kLastTileId)
                break;
            auto tile = std::make_unique<GalleryTile>();
            tile->Create(item.name, ToPixels(m_tileUnits[m_tiles.size()]), this, id);
            tile->SetDescription(item.describe);
            tile->SetSelected(m_selection.IsSelected(item.name));
            m_tips.AddTool(*tile, item.name + u"(" + item.describe + u")");
            m_tiles.push_back(std::move(tile));
        }
    }
    m_tileUnits.resize(m_tiles.size());
    Invalidate();
}

void CGalleryTypeDlg::ClearSelection() {
    m_selection.Clear();
    for (auto& tile : m_tiles)
        tile->SetSelected(false);
}

int CGalleryTypeDlg::ContentHeight() const {
    return base::Px(float(m_contentUnits));
}

void CGalleryTypeDlg::SetScrollOffset(int offset) {
    if (offset == m_offset)
        return;
    m_offset = offset;
    PlaceTiles();
    Invalidate();
}

void CGalleryTypeDlg::PlaceTiles() {
    for (std::size_t i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->MoveWindow(ToPixels(m_tileUnits[i]).Offset(0, -m_offset));
}

// A toggle brings every tile of the gallery's name in line with the selection: the same gallery
// may stand under two types.
void CGalleryTypeDlg::OnTile(unsigned id) {
    std::size_t index = id - kFirstTileId;
    if (index >= m_tiles.size() || !m_guard.Accept())
        return;
    CSelTypeclassButton& tile = *m_tiles[index];
    std::u16string name = tile.WindowText();
    bool selected = m_selection.Toggle(name, tile.Description());
    for (auto& other : m_tiles)
        if (other->WindowText() == name)
            other->SetSelected(selected);
    if (Parent())
        platform::PostMessage(Parent()->Handle(), kMsgTileToggled, 0, 0);
}

void CGalleryTypeDlg::OnMouseWheel(int delta, platform::Point point) {
    if (Parent())
        platform::SendMessage(Parent()->Handle(), platform::kMsgMouseWheel,
                              platform::WParam(std::uint16_t(std::int16_t(delta))) << 16,
                              platform::PackPoint(point));
}

// Drawn into a picture first and then shown at once, so scrolling does not flicker.
void CGalleryTypeDlg::OnPaint(platform::Canvas& canvas) {
    Rect client = ClientRect();
    if (client.IsEmpty())
        return;
    platform::Image buffer;
    buffer.Create({client.Width(), client.Height()}, platform::Rgb(255, 255, 255));
    {
        platform::Canvas back(buffer);
        PaintHeadings(back);
    }
    canvas.DrawImage(buffer, client);
}

void CGalleryTypeDlg::PaintHeadings(platform::Canvas& canvas) {
    canvas.SetFont(ui::FontMediumBold());
    canvas.SetTextColor(platform::Rgb(51, 51, 51));
    for (const Heading& heading : m_headings) {
        Rect r = ToPixels(ui::HeadingRect(heading.b)).Offset(0, -m_offset);
        canvas.DrawText(heading.name, r,
                        platform::TextFlags::SingleLine | platform::TextFlags::VCenter |
                            platform::TextFlags::EndEllipsis);
    }
}
