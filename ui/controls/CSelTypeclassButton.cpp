#include "ui/controls/CSelTypeclassButton.h"

#include <algorithm>

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "ui/controls/SharedResources.h"

namespace {

using platform::Rect;
using platform::Rgb;

constexpr int kBadgeUnits = 14;
// The badge in the sprite sheet (sprite units): normal, and while the pointer is over the tile.
constexpr Rect kBadge{158, 72, 172, 86};
constexpr Rect kBadgeHover{186, 72, 200, 86};

platform::Color FillOf(bool hovered, bool selected) {
    if (hovered)
        return selected ? Rgb(206, 232, 254) : Rgb(229, 229, 234);
    return selected ? Rgb(232, 245, 254) : Rgb(255, 255, 255);
}

Rect SpriteRect(const Rect& units) {
    return {base::SpritePx(float(units.left)), base::SpritePx(float(units.top)),
            base::SpritePx(float(units.right)), base::SpritePx(float(units.bottom))};
}

} // namespace

void CSelTypeclassButton::SetDescription(const std::u16string& description) {
    m_description = description;
    Invalidate();
}

void CSelTypeclassButton::SetSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    Invalidate();
}

void CSelTypeclassButton::OnPaint(platform::Canvas& canvas) {
    Rect client = ClientRect();
    const int gap = base::Px(6);
    canvas.FillRect(client, Rgb(255, 255, 255));
    Rect frame{0, gap, client.right - gap, client.bottom};
    canvas.FillRect(frame, m_selected ? Rgb(0, 122, 255) : Rgb(210, 210, 210));
    canvas.FillRect({frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1},
                    FillOf(IsHovered(), m_selected));
    PaintTexts(canvas, frame);
    if (m_selected) {
        const int badge = base::Px(kBadgeUnits);
        canvas.DrawImage(Sprites(), {client.right - badge, 0, client.right, badge},
                         SpriteRect(IsHovered() ? kBadgeHover : kBadge));
    }
}

// The name and the description are centred together; each is cut with an ellipsis when the
// tile is too narrow.
void CSelTypeclassButton::PaintTexts(platform::Canvas& canvas, const Rect& frame) {
    bool enabled = IsEnabled();
    std::u16string label = enabled && !m_selected ? u"+ " + WindowText() : WindowText();
    std::u16string description = u"（" + m_description + u"）";
    canvas.SetFont(ui::FontNormal());
    int labelWidth = canvas.MeasureText(label).cx;
    int descriptionWidth = canvas.MeasureText(description).cx;
    int x = std::max(5, (frame.right - labelWidth - descriptionWidth) / 2);
    auto flags = platform::TextFlags::SingleLine | platform::TextFlags::VCenter |
                 platform::TextFlags::EndEllipsis;
    canvas.SetTextColor(enabled ? Rgb(51, 51, 51) : Rgb(153, 153, 153));
    canvas.DrawText(label, {x, frame.top, frame.right, frame.bottom}, flags);
    canvas.SetTextColor(Rgb(153, 153, 153));
    canvas.DrawText(description, {x + labelWidth, frame.top, frame.right, frame.bottom}, flags);
}
