#pragma once

#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ListLayout.h"
#include "platform/Window.h"

namespace platform {

class Canvas;

// The drawing request of an owner-drawn list, sent to its parent as kMsgDrawItem with wparam =
// the list's id and lparam = a pointer to this record, valid during the call.
inline constexpr std::uint32_t kMsgDrawItem = 0x002B;
struct DrawItemInfo {
    unsigned controlId = 0;
    WindowHandle list = 0;
    int item = -1;
    Rect rect; // the whole row or cell, in the list's client coordinates
    bool selected = false;
    bool focused = false; // the list has the keyboard focus
    Canvas* canvas = nullptr;
};

struct ListOptions {
    ListMode mode = ListMode::Report;
    // Rows are drawn by the parent (kMsgDrawItem) instead of the list's own text and image.
    bool ownerDraw = false;
};

// A list of virtual items (the list holds only their count; text and images are asked for while
// painting) in report or large-icon mode, with single selection, hit tests, scrolling, an image
// list and a "rows about to show" hook. Subclasses override the hooks and call the base handlers
// for the default behaviour (a press selects, the wheel scrolls; the arrows, Home, End, Page Up
// and Page Down move the selection and scroll it into view).
class ListView : public Window {
public:
    ListView();
    ~ListView() override;

    // Creates the list as a child of parent; rect in the parent's client coordinates.
    bool Create(Window* parent, const Rect& rect, unsigned id, const ListOptions& options,
                WindowStyle style = WindowStyle::Visible);

    // Sets the number of items; the selection is dropped when it no longer exists and the scroll
    // position is kept within the new content.
    void SetItemCount(int count);
    int ItemCount() const { return m_layout.count; }
    ListMode Mode() const { return m_layout.mode; }
    void SetRowHeight(int height);
    void SetIconSpacing(Size spacing);
    void SetIconSize(Size size);
    void SetFont(const Font& font);
    const Font& GetFont() const { return m_font; }
    void SetBackgroundColor(Color color);

    // The image list: count blank images, replaced one by one; a missing image draws nothing.
    void SetImageCount(int count);
    int ImageCount() const { return int(m_images.size()); }
    // Replaces image index; false outside the list.
    bool SetImage(int index, const Image& image);
    const Image& GetImage(int index) const;

    // The item at p in client coordinates, or -1; see ListLayout::HitTest.
    int HitTest(Point p, ListHitPart* part = nullptr) const;
    Rect ItemRect(int index) const { return Layout().ItemRect(index); }
    Rect IconRect(int index) const { return Layout().IconRect(index); }
    Rect LabelRect(int index) const { return Layout().LabelRect(index); }
    // The current geometry (client size taken from the window).
    const ListLayout& Layout() const;

    // The selected item, or -1.
    int SelectedItem() const { return m_selected; }
    // Selects index (-1 clears); an index outside the items clears. Calls OnSelectionChanged
    // when the selection changes.
    void SetSelectedItem(int index);
    // Repaints items first..last (clipped to the items).
    void RedrawItems(int first, int last);
    void EnsureVisible(int index);
    // Acts on the selected item as Enter asks (a double click's action); the default does
    // nothing.
    virtual void ActivateSelected() {}
    int ScrollPos() const { return m_layout.scrollY; }
    // Scrolls to pos, clamped to 0..MaxScroll(); calls OnScrollChanged when it moves.
    void SetScrollPos(int pos);
    int MaxScroll() const { return Layout().MaxScroll(); }

protected:
    // The label of item index, asked for each time it is painted.
    virtual std::u16string GetItemText(int) { return {}; }
    // The image list index of item index; -1 for none. The default is the item's own index.
    virtual int GetItemImage(int index) { return index; }
    // Called before the items from..to are painted (each paint): build what they need here.
    virtual void OnRowsAboutToShow(int, int) {}
    // Called after an item was drawn, to draw over it.
    virtual void OnItemPainted(Canvas&, int, bool) {}
    virtual void OnSelectionChanged(int, int) {}
    virtual void OnScrollChanged() {}

    void OnPaint(Canvas& canvas) override;
    void OnSize(Size size) override;
    void OnLButtonDown(Point p) override;
    void OnRButtonDown(Point p) override;
    void OnMouseWheel(int delta, Point p) override;
    void OnKeyDown(int key, Modifiers modifiers) override;

private:
    void DrawItemDefault(Canvas& canvas, int index, bool selected);
    int ScrollStep() const;

    // Its client size follows the window on each use: a hidden window hears of resizes late.
    mutable ListLayout m_layout;
    bool m_ownerDraw = false;
    int m_selected = -1;
    Font m_font;
    Color m_background = Rgb(255, 255, 255);
    std::vector<Image> m_images;
};

} // namespace platform
