#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace ui {

// The pictures of the scroll bar skin, by resource number.
enum ScrollPicture : int {
    kScrollTopCap = 129,
    kScrollBottomCap = 130,
    kScrollThumbBottom = 131,
    kScrollThumbMiddle = 132,
    kScrollGrip = 133,
    kScrollThumbTop = 134,
    kScrollTrack = 135,
};

// One picture of the skin stretched over dest (in the skin window's coordinates).
struct SkinPiece {
    int picture = 0;
    platform::Rect dest;
    friend bool operator==(const SkinPiece&, const SkinPiece&) = default;
};

// A list's own vertical scroll bar: where it lies in the list and where its thumb is. The bar
// has an arrow area as long as the bar is wide at each end; the thumb moves between them.
struct ListBar {
    bool visible = false;
    platform::Rect rect; // in the list's client coordinates
    int thumbTop = 0;    // relative to the bar's top
    int thumbBottom = 0; // relative to the bar's top, outside the thumb
    friend bool operator==(const ListBar&, const ListBar&) = default;
};

// The bar of a list client wide x high whose content is contentHeight high and scrolled by
// scroll; width is the bar's width. Not visible when everything fits.
ListBar ComputeListBar(platform::Size client, int contentHeight, int scroll, int width);

// The scroll position that puts the bar's thumb top at thumbTop (relative to the bar), clamped
// to 0..contentHeight - client height.
int ScrollForThumbTop(const ListBar& bar, int contentHeight, int clientHeight, int thumbTop);

// The pieces that paint the skin over a bar of height h and width cx: caps and track always, the
// thumb only on a bar taller than 45 pixels. The drawn thumb reaches cx beyond the bar's thumb
// at each end, over the arrow areas that the skin hides. pieceHeights are the pictures' own
// heights of thumb top, thumb bottom and grip.
struct SkinPieceHeights {
    int thumbTop = 3;
    int thumbBottom = 3;
    int grip = 6;
};
std::vector<SkinPiece> ScrollSkinPieces(const ListBar& bar, const SkinPieceHeights& heights = {});

} // namespace ui
