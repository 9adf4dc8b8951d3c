#include "ui/controls/CClassListCtrl.h"

#include "ui/controls/ViewMessages.h"

CClassListCtrl::~CClassListCtrl() {
    m_skin.Destroy();
    Destroy();
}

bool CClassListCtrl::Create(platform::Window* parent, const platform::Rect& rect, unsigned id) {
    if (!CScrolledListView::Create(parent, rect, id, {platform::ListMode::Report, true}))
        return false;
    m_skin.Attach(*this);
    return true;
}

void CClassListCtrl::OnMouseMove(platform::Point point) {
    if (BarMouseMove(point))
        return;
    // Over the scroll bar no row is under the pointer.
    int row = OnBar(point) ? -1 : HitTest(point);
    ui::RowHover::Change change = m_hover.Move(row);
    for (int redraw : change.redraw)
        Redraw(redraw);
    if (change.trackLeave)
        TrackMouseLeave();
}

void CClassListCtrl::OnMouseLeave() {
    int row = m_hover.Leave();
    if (row >= 0)
        Redraw(row);
}

void CClassListCtrl::OnLButtonDown(platform::Point point) {
    if (BarMouseDown(point))
        return;
    int row = HitTest(point);
    if (row < 0)
        return;
    AskForCategory(row);
    platform::ListView::OnLButtonDown(point);
}

void CClassListCtrl::OnKeyDown(int key, platform::Modifiers modifiers) {
    const int before = SelectedItem();
    CScrolledListView::OnKeyDown(key, modifiers);
    if (SelectedItem() != before && SelectedItem() >= 0)
        AskForCategory(SelectedItem());
}

void CClassListCtrl::AskForCategory(int row) {
    if (Parent())
        platform::PostMessage(Parent()->Handle(), ui::kMsgViewEvent, ui::kViewCategorySwitch,
                              platform::LParam(row));
}
