#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Window.h"

namespace platform {

class Canvas;

// A drop-down list of strings as a child window. The window itself may stay hidden: ShowDropDown
// opens the list under the window's rectangle, and a pick there selects the item and tells the
// parent by kMsgCommand with MakeCommandParam(id, kNotifySelChange) and lparam = the handle.
// Items are drawn by DrawItem, which subclasses override for their own look.
class ComboBox : public Window {
public:
    static constexpr unsigned kNotifySelChange = 1;

    ComboBox();
    ~ComboBox() override;

    // Creates the box as a child of parent (rect in its client coordinates); hidden unless style
    // has WindowStyle::Visible.
    bool Create(Window* parent, const Rect& rect, unsigned id,
                WindowStyle style = WindowStyle::None);

    // Appends text and returns its index.
    int AddString(const std::u16string& text);
    void ResetContent();
    int GetCount() const { return int(m_items.size()); }
    // The text of item index; empty outside the items.
    std::u16string GetLBText(int index) const;
    // The selected item, or -1.
    int GetCurSel() const { return m_selected; }
    // Selects index (-1 or an index outside the items clears); no notification.
    void SetCurSel(int index);
    void SetItemHeight(int height);
    int ItemHeight() const { return m_itemHeight; }
    void SetFont(const Font& font) { m_font = font; }
    const Font& GetFont() const { return m_font; }

    // Opens (or closes) the drop-down list; opening an empty list does nothing.
    void ShowDropDown(bool show = true);
    bool IsDroppedDown() const;
    // Selects index as if the user picked it in the list: closes the list, selects, calls
    // OnSelChange and notifies the parent. Ignored outside the items.
    void PickItem(int index);

protected:
    // Draws item index in r of the list; hot is the item under the pointer. The default fills
    // the hot item light blue and draws the text in the box's font.
    virtual void DrawItem(Canvas& canvas, int index, const Rect& r, bool hot);
    // Called after a pick changed the selection, before the parent hears of it.
    virtual void OnSelChange() {}
    void OnDestroy() override;

private:
    friend class DropDownList;
    std::vector<std::u16string> m_items;
    int m_selected = -1;
    int m_itemHeight = 20;
    Font m_font;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
