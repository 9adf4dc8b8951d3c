#include "ui/favorites/ShareSelComboBox.h"

#include "platform/Canvas.h"
#include "ui/controls/SharedResources.h"

using platform::Rgb;

void ShareSelComboBox::DrawItem(platform::Canvas& canvas, int index, const platform::Rect& r,
                                bool hot) {
    const platform::Color fill = index == m_lastChosen ? Rgb(193, 227, 255)
                                 : hot                 ? Rgb(225, 240, 253)
                                                       : Rgb(255, 255, 255);
    canvas.FillRect(r, fill);
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(Rgb(89, 87, 87));
    canvas.DrawText(GetLBText(index), {r.left + 4, r.top, r.right, r.bottom},
                    platform::TextFlags::SingleLine | platform::TextFlags::VCenter |
                        platform::TextFlags::EndEllipsis);
}

void ShareSelComboBox::OnSelChange() {
    m_lastChosen = GetCurSel();
    if (Parent())
        platform::PostMessage(Parent()->Handle(), kMsgSelPicked, kPickedCode, 0);
    Hide();
}
