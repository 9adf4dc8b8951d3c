#pragma once

#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CScrolledListView.h"
#include "ui/controls/RowHover.h"

// The list of whole-library search results: virtual rows drawn by the parent (PaintSearchRow),
// the row and the row's button under the mouse kept for the parent's hover look, and the parent
// told of what the user does (message kMsgViewEvent, lparam the row):
//   kViewResultShown    sent for each row about to be painted (load its thumbnail),
//   kViewResultDisplay  posted for each row about to be painted (it was asked for display),
//   kViewResultCollect  sent on a left press on the first button ("收藏") of the hovered row,
//   kViewResultUse      sent on a left press on its second button ("使用"), or on a double-click
//                       on the thumbnail or the name of a row.
// Presses then select as any list does. The skin covers its scroll bar.
class CSearchListCtrl : public CScrolledListView {
public:
    CSearchListCtrl() = default;
    ~CSearchListCtrl() override;

    // Creates the owner-drawn list (the main window uses id 1007) with rows 61 layout units high
    // and attaches its skin.
    bool Create(platform::Window* parent, const platform::Rect& rect, unsigned id,
                platform::WindowStyle style = platform::WindowStyle::Visible);
    // Drops every row and shows n empty ones; the parent draws them.
    void SetRowCount(int n);
    // The row under the mouse, or -1.
    int HoverRow() const { return m_hover.Row(); }
    // 1 or 2 while the mouse is on that button of the hover row, else 0.
    int HoverButton() const { return m_hover.Button(); }
    // Enter on the list: the selected row is used as its "使用" button would.
    void ActivateSelected() override;

protected:
    void OnMouseMove(platform::Point point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(platform::Point point) override;
    void OnLButtonDblClk(platform::Point point) override;
    void OnRowsAboutToShow(int from, int to) override;
    // Asks for row to be painted again.
    virtual void RedrawRow(int row);

private:
    // Takes the row and button at point as hovered and redraws what changed.
    void Hover(platform::Point point);
    void Send(std::uint32_t code, int row);

    ui::RowHover m_hover;
    CScrollBarEx m_skin;
};
