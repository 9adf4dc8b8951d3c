#include "ui/controls/CSearchListCtrl.h"

#include "base/Scale.h"
#include "ui/controls/SearchRowModel.h"
#include "ui/controls/ViewMessages.h"

CSearchListCtrl::~CSearchListCtrl() {
    m_skin.Destroy();
    Destroy();
}

bool CSearchListCtrl::Create(platform::Window* parent, const platform::Rect& rect, unsigned id,
                             platform::WindowStyle style) {
    if (!CScrolledListView::Create(parent, rect, id, {platform::ListMode::Report, true}, style))
        return false;
    SetRowHeight(base::Px(float(ui::kSearchRowUnits)));
    m_skin.Attach(*this);
    return true;
}

void CSearchListCtrl::SetRowCount(int n) {
    SetItemCount(0);
    SetItemCount(n);
}

void CSearchListCtrl::RedrawRow(int row) {
    RedrawItems(row, row);
}

void CSearchListCtrl::Hover(platform::Point point) {
    // Over the scroll bar no row is under the pointer.
    const int row = OnBar(point) ? -1 : HitTest(point);
    int button = 0;
    if (row >= 0) {
        const platform::Rect rect = ItemRect(row);
        button = ui::SearchRowButtonAt({point.x - rect.left, point.y - rect.top},
                                       ui::LayOutSearchRow(base::ScaleFactor()));
    }
    for (int redraw : m_hover.Move(row, button).redraw)
        RedrawRow(redraw);
}

void CSearchListCtrl::OnMouseMove(platform::Point point) {
    if (BarMouseMove(point))
        return;
    Hover(point);
    TrackMouseLeave();
}

void CSearchListCtrl::OnMouseLeave() {
    const int row = m_hover.Leave();
    if (row >= 0)
        RedrawRow(row);
}

void CSearchListCtrl::OnLButtonDown(platform::Point point) {
    if (BarMouseDown(point))
        return;
    // The button is the one the pointer was last seen on; the parent hears of it before the
    // press selects the row.
    if (m_hover.Row() >= 0 && m_hover.Button() == 1)
        Send(ui::kViewResultCollect, m_hover.Row());
    else if (m_hover.Row() >= 0 && m_hover.Button() == 2)
        Send(ui::kViewResultUse, m_hover.Row());
    platform::ListView::OnLButtonDown(point);
}

void CSearchListCtrl::OnLButtonDblClk(platform::Point point) {
    if (OnBar(point))
        return;
    Hover(point);
    const int row = m_hover.Row();
    if (row < 0)
        return;
    const platform::Rect rect = ItemRect(row);
    if (ui::LayOutSearchRow(base::ScaleFactor())
            .doubleClick.Contains({point.x - rect.left, point.y - rect.top}))
        Send(ui::kViewResultUse, row);
}

void CSearchListCtrl::OnRowsAboutToShow(int from, int to) {
    if (!Parent())
        return;
    for (int row = from; row <= to; ++row)
        Send(ui::kViewResultShown, row);
    // The parent draws every row itself, so each row painted is a row asked for its display.
    for (int row = from; row <= to; ++row)
        platform::PostMessage(Parent()->Handle(), ui::kMsgViewEvent, ui::kViewResultDisplay,
                              platform::LParam(row));
}

void CSearchListCtrl::ActivateSelected() {
    if (SelectedItem() >= 0)
        Send(ui::kViewResultUse, SelectedItem());
}

void CSearchListCtrl::Send(std::uint32_t code, int row) {
    if (Parent())
        platform::SendMessage(Parent()->Handle(), ui::kMsgViewEvent, code, platform::LParam(row));
}
