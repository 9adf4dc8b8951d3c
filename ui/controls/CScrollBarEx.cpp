#include "ui/controls/CScrollBarEx.h"

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "ui/controls/CScrolledListView.h"
#include "ui/controls/SkinPictures.h"

namespace {

bool IsMouseMessage(std::uint32_t msg) {
    return (msg >= platform::kMsgMouseMove && msg <= platform::kMsgMouseWheel);
}

int HeightOr(int picture, int fallback) {
    const platform::Image& image = ui::ScrollPiece(picture);
    return image.IsNull() ? fallback : image.Height();
}

} // namespace

CScrollBarEx::~CScrollBarEx() {
    Destroy();
}

bool CScrollBarEx::Attach(CScrolledListView& list) {
    if (IsCreated() || !list.Parent())
        return false;
    if (!Create(list.Parent(), {}, platform::WindowStyle::Child, kControlId))
        return false;
    m_list = &list;
    list.AttachSkin(this);
    return true;
}

void CScrollBarEx::OnDestroy() {
    if (m_list)
        m_list->AttachSkin(nullptr);
    m_list = nullptr;
}

void CScrollBarEx::Follow() {
    if (!m_list || !IsCreated())
        return;
    ui::ListBar bar = m_list->VerticalBar();
    if (!bar.visible || !m_list->IsVisible()) {
        m_bar = bar;
        Hide();
        return;
    }
    platform::Rect list = m_list->RectInParent();
    platform::Rect place = bar.rect.Offset(list.left, list.top);
    if (place != RectInParent() || !IsVisible()) {
        MoveWindow(place);
        BringToTop();
        Show();
    }
    if (bar != m_bar) {
        m_bar = bar;
        Invalidate();
    }
}

platform::LResult CScrollBarEx::WindowProc(std::uint32_t msg, platform::WParam wparam,
                                           platform::LParam lparam) {
    if (!IsMouseMessage(msg) || !m_list)
        return platform::Window::WindowProc(msg, wparam, lparam);
    // Mouse input belongs to the list's own bar under the skin.
    platform::Point point = platform::UnpackPoint(lparam);
    platform::Rect skin = RectInParent();
    platform::Rect list = m_list->RectInParent();
    point = {point.x + skin.left - list.left, point.y + skin.top - list.top};
    return platform::SendMessage(m_list->Handle(), msg, wparam, platform::PackPoint(point));
}

void CScrollBarEx::OnPaint(platform::Canvas& canvas) {
    ui::SkinPieceHeights heights{HeightOr(ui::kScrollThumbTop, 3),
                                 HeightOr(ui::kScrollThumbBottom, 3), HeightOr(ui::kScrollGrip, 6)};
    canvas.FillRect(ClientRect(), platform::Rgb(255, 255, 255));
    for (const ui::SkinPiece& piece : ui::ScrollSkinPieces(m_bar, heights))
        canvas.DrawImage(ui::ScrollPiece(piece.picture), piece.dest);
}
