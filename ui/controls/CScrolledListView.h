#pragma once

#include "platform/ListView.h"
#include "ui/controls/ScrollSkinLayout.h"

class CScrollBarEx;

// A list view with a vertical scroll bar of its own along its right edge, shown while the items
// do not fit: the arrow areas step by a line and the track by a page, repeating while the button
// is held (the track until the thumb reaches the pointer), and the thumb drags. A skin
// attached to the list covers the bar and follows it after every paint; the bar itself keeps all
// mouse input. Subclasses that handle the mouse give the bar the first look (BarMouse...).
class CScrolledListView : public platform::ListView {
public:
    // The repeat of a held arrow or track: the first after kRepeatDelayMs, then every
    // kRepeatMs. The timer id is the list's own.
    static constexpr unsigned kRepeatTimer = 0xB0A1;
    static constexpr unsigned kRepeatDelayMs = 350;
    static constexpr unsigned kRepeatMs = 50;

    CScrolledListView();
    ~CScrolledListView() override;

    // The bar's width in pixels.
    static int BarWidth();
    // Where the bar lies now (in client coordinates) and where its thumb is.
    ui::ListBar VerticalBar() const;
    // The skin to keep over the bar (nullptr: none). The skin must outlive its use here.
    void AttachSkin(CScrollBarEx* skin);

protected:
    // True when the press at point was the bar's (the list must not handle it).
    bool BarMouseDown(platform::Point point);
    // True while the bar drags its thumb (the move was the bar's).
    bool BarMouseMove(platform::Point point);
    bool BarMouseUp();
    // True when point lies on the bar.
    bool OnBar(platform::Point point) const;

    void OnPaint(platform::Canvas& canvas) override;
    void OnSize(platform::Size size) override;
    void OnShowWindow(bool shown) override;
    void OnLButtonDown(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnScrollChanged() override;
    void OnTimer(unsigned id) override;

private:
    enum class BarStep { None, LineUp, LineDown, PageUp, PageDown };

    int LineStep() const;
    void FollowSkin();
    // Runs step unless a page step has brought the thumb to the pointer; false when it did not.
    bool RunStep(BarStep step);

    CScrollBarEx* m_skin = nullptr;
    bool m_dragging = false;
    int m_dragOffset = 0; // pointer minus thumb top at the start of a drag
    BarStep m_repeat = BarStep::None;
    int m_pointerY = 0; // where a held page step stops
};
