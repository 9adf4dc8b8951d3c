#include "ui/controls/CSubclassButton.h"

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/ViewMessages.h"

namespace {
constexpr platform::Color kAccent = platform::Rgb(41, 117, 230);
}

void CSubclassButton::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    bool lit = IsActive() || IsHovered();
    canvas.FillRect(client, platform::Rgb(255, 255, 255));
    canvas.SetFont(lit ? ui::FontBold() : ui::FontNormal());
    canvas.SetTextColor(lit ? kAccent : platform::Rgb(0, 0, 0));
    platform::Rect text{client.left, client.top, client.right, client.bottom - base::Px(3)};
    canvas.DrawText(ui::SubclassCaption(WindowText()), text,
                    platform::TextFlags::SingleLine | platform::TextFlags::Center |
                        platform::TextFlags::VCenter | platform::TextFlags::EndEllipsis);
    if (IsActive())
        canvas.FillRect({client.left, client.bottom - base::Px(3), client.right, client.bottom},
                        kAccent);
}

void CSubclassButton::OnLButtonDblClk(platform::Point point) {
    if (Parent())
        platform::PostMessage(Parent()->Handle(), ui::kMsgViewEvent, ui::kViewRenameFolder,
                              platform::LParam(Id()));
    CSkinButton::OnLButtonDblClk(point);
}

void CSubclassButton::OnRButtonDown(platform::Point point) {
    if (Parent())
        platform::PostMessage(Parent()->Handle(), ui::kMsgFavoritesEvent, ui::kFavoritesFolderMenu,
                              platform::LParam(Id()));
    CSkinButton::OnRButtonDown(point);
}
