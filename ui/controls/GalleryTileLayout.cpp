#include "ui/controls/GalleryTileLayout.h"

#include <algorithm>
#include <cstdlib>

#include "base/Clock.h"

namespace ui {
namespace {

constexpr int kColumns = 4;
constexpr int kFirstRowStep = 78;
constexpr int kRowStep = 46;
constexpr int kTileLeft = 30;
constexpr int kColumnStep = 233;
constexpr int kTileTop = 20;
constexpr int kTileWidth = 225;
constexpr int kTileHeight = 38;
constexpr int kHeadingBelowRow = 10;
// The content ends 10 below the last row's tiles, so the end of the scroll shows them whole.
constexpr int kContentBelowRow = kTileTop + kTileHeight + 10;
constexpr int kLineStep = 15;

} // namespace

GalleryTileLayout LayOutGalleryTiles(std::span<const int> galleriesPerType) {
    GalleryTileLayout layout;
    int y = -56;
    for (int count : galleriesPerType) {
        if (count <= 0) {
            layout.headings.emplace_back();
            continue;
        }
        for (int i = 0; i < count; ++i) {
            int column = i % kColumns;
            if (column == 0)
                y += i == 0 ? kFirstRowStep : kRowStep;
            if (i == 0)
                layout.headings.emplace_back(y + kHeadingBelowRow);
            int left = kTileLeft + column * kColumnStep;
            layout.tiles.push_back(
                {left, y + kTileTop, left + kTileWidth, y + kTileTop + kTileHeight});
        }
    }
    layout.contentHeight = y + kContentBelowRow;
    return layout;
}

bool ToggleGuard::Accept() {
    std::uint64_t now = m_clock.NowMs();
    if (m_last && now - *m_last <= kQuietMs)
        return false;
    m_last = now;
    return true;
}

int WheelScrollPos(int pos, int notches, int min, int max) {
    for (; notches > 0 && pos > min; --notches)
        pos -= kLineStep;
    for (; notches < 0 && pos < max; ++notches)
        pos += kLineStep;
    return std::clamp(pos, min, std::max(min, max));
}

bool ContentFollowsScroll(int last, int pos, int min, int max, bool dragging) {
    if (pos == last)
        return false;
    int threshold = dragging ? 18 : 8;
    return std::abs(pos - last) > threshold || pos <= min || pos >= max;
}

} // namespace ui
