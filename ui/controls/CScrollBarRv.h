#pragma once

#include "platform/Window.h"
#include "ui/controls/ScrollBarRvModel.h"

// The scroll record of SetScrollData, laid out as the platform's scroll information: mask says
// which of range, page and pos are meant.
struct ScrollInfo {
    unsigned size = sizeof(ScrollInfo);
    unsigned mask = 0;
    int min = 0;
    int max = 0;
    unsigned page = 0;
    int pos = 0;
    int trackPos = 0;
};
inline constexpr unsigned kScrollInfoRange = 0x1;
inline constexpr unsigned kScrollInfoPage = 0x2;
inline constexpr unsigned kScrollInfoPos = 0x4;

// A complete scroll bar window of the program's own: a white bar with a grey rounded thumb,
// arrow areas at both ends that step by lines, a track that steps by pages, a thumb that drags,
// and auto-repeat while the button is held. It reports to its owner with the vertical (or
// horizontal) scroll message: wparam a ui::ScrollCode, lparam the bar's handle; pos is updated
// first, so the owner reads it from the bar.
class CScrollBarRv : public platform::Window {
public:
    static constexpr unsigned kControlId = 3000;
    static constexpr unsigned kRepeatMs = 100;

    CScrollBarRv();
    ~CScrollBarRv() override;

    // Creates the bar as a child of owner (rect in its client coordinates), control id 3000.
    bool Create(platform::Window* owner, const platform::Rect& rect, bool horizontal = false);
    // Takes the fields the mask names and lays the bar out again; hidden when max <= min.
    void SetScrollData(const ScrollInfo& info);
    int GetPos() const { return m_model.Pos(); }
    const ui::ScrollRange& Range() const { return m_model.Range(); }
    const ui::ScrollBarRvModel& Model() const { return m_model; }
    bool IsDragging() const { return m_dragging; }
    platform::Color ThumbColor() const { return m_thumbColor; }

protected:
    void OnSize(platform::Size size) override;
    void OnPaint(platform::Canvas& canvas) override;
    void OnLButtonDown(platform::Point point) override;
    void OnLButtonDblClk(platform::Point point) override { OnLButtonDown(point); }
    void OnLButtonUp(platform::Point point) override;
    void OnRButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnMouseLeave() override;
    void OnTimer(unsigned id) override;

private:
    int Along(platform::Point point) const { return m_horizontal ? point.x : point.y; }
    void Relayout();
    // The thumb in the window's coordinates; empty when it has no length.
    platform::Rect ThumbInWindow() const;
    void Post(ui::ScrollCode code);
    // Runs the step of a timer id (2 line up, 3 line down, 4 page up, 5 page down).
    void Step(unsigned timer);
    void StopRepeat();
    void SetThumbColor(platform::Color color);
    void PostFromPointer(platform::Point point, ui::ScrollCode code);

    ui::ScrollBarRvModel m_model;
    bool m_horizontal = false;
    bool m_dragging = false;
    int m_dragOffset = 0;
    int m_repeatCount = 0;
    platform::Color m_thumbColor;
};
