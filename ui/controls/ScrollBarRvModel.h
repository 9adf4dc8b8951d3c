#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace ui {

// The codes of the scroll messages a scroll bar posts to its owner (the wparam).
enum class ScrollCode : std::uint32_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
};

// Where a point lies along a scroll bar.
enum class ScrollBarPart { None, FirstArrow, SecondArrow, TrackBefore, Thumb, TrackAfter };

// The range, page and position of a scroll bar.
struct ScrollRange {
    int min = 0;
    int max = 100;
    int page = 10;
    int pos = 0;
};

// The geometry and the steps of the self-drawn scroll bar, without a window: arrow areas of 20
// layout units at both ends, a thumb whose length follows the page, line steps of 15 and page
// steps of a page less one. Lengths are pixels along the bar; "across" is the bar's thickness.
class ScrollBarRvModel {
public:
    // scale is the layout scale factor (pixels per layout unit).
    explicit ScrollBarRvModel(float scale = 1.0f) : m_scale(scale) {}

    // The bar's size in pixels; length runs along the bar, thickness across it.
    void SetSize(int length, int thickness);
    void SetRange(const ScrollRange& range) { m_range = range; }
    const ScrollRange& Range() const { return m_range; }
    int Pos() const { return m_range.pos; }
    void SetPos(int pos) { m_range.pos = pos; }
    int Length() const { return m_length; }

    // Shown only when the range has room (max above min).
    bool IsShown() const { return m_range.max - m_range.min > 0; }
    // The length of each arrow area in pixels.
    int ArrowLength() const;
    // 0 when the bar is shorter than 56 units; otherwise the page's share of the track, at
    // least 10 units.
    int ThumbLength() const;
    // The thumb's start along the bar for the current position (the arrow's end when pos = min).
    int ThumbStart() const;
    // The thumb as a rectangle of a vertical bar (thickness wide); empty when it has no length.
    platform::Rect ThumbRect() const;
    // The part under a point at distance along the bar.
    ScrollBarPart HitTest(int along) const;

    // The steps; each returns true when it moved pos (and so posts its code). Line steps move by
    // 15 without clamping; page steps stop at the ends.
    bool LineUp();
    bool LineDown();
    bool PageUp();
    bool PageDown();
    // The position for a pointer at distance along (the thumb centred on it), clamped to the
    // range; min when the track leaves no room to move.
    int PosFromPointer(int along) const;

private:
    int Units(int units) const;

    float m_scale;
    int m_length = 0;
    int m_thickness = 0;
    ScrollRange m_range;
};

} // namespace ui
