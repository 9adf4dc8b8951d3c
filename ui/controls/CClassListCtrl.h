#pragma once

#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CScrolledListView.h"
#include "ui/controls/RowHover.h"

// The category list at the left of the main window: rows drawn by the parent, the row under the
// mouse kept for the parent's hover look, and a left press on a row turned into a category
// switch request (the view event 21 with the row) before the row is selected. A press below the
// last row is swallowed. The skin covers its scroll bar.
class CClassListCtrl : public CScrolledListView {
public:
    CClassListCtrl() = default;
    ~CClassListCtrl() override;

    // Creates the owner-drawn list (the main window uses id 1008) and attaches its skin.
    bool Create(platform::Window* parent, const platform::Rect& rect, unsigned id);
    // The row under the mouse, or -1.
    int HoverRow() const { return m_hover.Row(); }

protected:
    void OnMouseMove(platform::Point point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(platform::Point point) override;
    // A key that moves the selection switches the category, as a press on the row does.
    void OnKeyDown(int key, platform::Modifiers modifiers) override;

private:
    void Redraw(int row) { RedrawItems(row, row); }
    // Asks the parent to switch to the category of row.
    void AskForCategory(int row);

    ui::RowHover m_hover;
    CScrollBarEx m_skin;
};
