#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Geometry.h"

namespace base {
class Clock;
}

// Where the gallery selection puts its tiles and type headings, in layout units (the window
// multiplies by the scale factor), and the rules it scrolls and toggles by.
namespace ui {

struct GalleryTileLayout {
    // One rectangle per gallery, types in key order and galleries in order within a type.
    std::vector<platform::Rect> tiles;
    // Per type, the middle line b of its heading (drawn in b - 12 .. b + 8); none for a type
    // without galleries, which has no row to head.
    std::vector<std::optional<int>> headings;
    // The height the content scrolls over.
    int contentHeight = 0;
};

// Lays out types holding galleriesPerType[i] galleries each: four tiles of 225 x 38 to a row,
// 233 apart from x 30; a type's first row 78 below the row before (room for its heading),
// further rows 46 below. Headings lie 10 below their type's first row, so a type of r rows
// moves the next heading down by r x 46 + 32. The content ends 10 below the last row's tiles
// (68 below the row's line).
GalleryTileLayout LayOutGalleryTiles(std::span<const int> galleriesPerType);

// The rectangle of a heading with middle line b.
constexpr platform::Rect HeadingRect(int b) {
    return {31, b - 12, 952, b + 8};
}

// Keeps a tile from toggling twice on one double click: a toggle within 200 ms of the last one
// that was accepted is refused.
class ToggleGuard {
public:
    static constexpr std::uint64_t kQuietMs = 200;

    explicit ToggleGuard(const base::Clock& clock) : m_clock(clock) {}
    // True, and the moment remembered, when the toggle may happen now; the first always may.
    bool Accept();

private:
    const base::Clock& m_clock;
    std::optional<std::uint64_t> m_last;
};

// The scroll position after a wheel turn of notches (positive away from the user, that is up):
// one line step of 15 per notch while the position has room that way, never past min or max.
int WheelScrollPos(int pos, int notches, int min, int max);

// Whether the content follows the scroll bar to pos from the position it last followed to: when
// it moved by more than 8 (more than 18 while the thumb is dragged) or reached either end.
bool ContentFollowsScroll(int last, int pos, int min, int max, bool dragging);

} // namespace ui
