#include "ui/controls/ScrollSkinLayout.h"

#include <algorithm>
#include <cstdint>

namespace ui {

namespace {
constexpr int kCapHeight = 6;
constexpr int kMinBarForThumb = 45;
} // namespace

ListBar ComputeListBar(platform::Size client, int contentHeight, int scroll, int width) {
    ListBar bar;
    if (contentHeight <= client.cy || client.cy <= 0 || width <= 0)
        return bar;
    bar.visible = true;
    bar.rect = {client.cx - width, 0, client.cx, client.cy};
    int track = std::max(client.cy - 2 * width, 0);
    int length = int(std::int64_t(track) * client.cy / contentHeight);
    length = std::min(std::max(length, width), track);
    int maxScroll = contentHeight - client.cy;
    int offset = int(std::int64_t(track - length) * std::clamp(scroll, 0, maxScroll) / maxScroll);
    bar.thumbTop = width + offset;
    bar.thumbBottom = bar.thumbTop + length;
    return bar;
}

int ScrollForThumbTop(const ListBar& bar, int contentHeight, int clientHeight, int thumbTop) {
    int width = bar.rect.Width();
    int length = bar.thumbBottom - bar.thumbTop;
    int free = bar.rect.Height() - 2 * width - length;
    int maxScroll = std::max(contentHeight - clientHeight, 0);
    if (free <= 0)
        return 0;
    std::int64_t scroll = std::int64_t(thumbTop - width) * maxScroll / free;
    return int(std::clamp<std::int64_t>(scroll, 0, maxScroll));
}

std::vector<SkinPiece> ScrollSkinPieces(const ListBar& bar, const SkinPieceHeights& heights) {
    std::vector<SkinPiece> pieces;
    if (!bar.visible)
        return pieces;
    const int h = bar.rect.Height();
    const int cx = bar.rect.Width();
    pieces.push_back({kScrollTopCap, {0, 0, cx, kCapHeight}});
    pieces.push_back({kScrollBottomCap, {0, h - kCapHeight, cx, h}});
    pieces.push_back({kScrollTrack, {0, kCapHeight, cx, h - kCapHeight}});
    if (h <= kMinBarForThumb)
        return pieces;
    const int top = bar.thumbTop - cx;
    const int bottom = bar.thumbBottom + cx;
    pieces.push_back({kScrollThumbTop, {0, top, cx, top + heights.thumbTop}});
    pieces.push_back(
        {kScrollThumbMiddle, {0, top + heights.thumbTop, cx, bottom - heights.thumbBottom}});
    pieces.push_back({kScrollThumbBottom, {0, bottom - heights.thumbBottom, cx, bottom}});
    const int middle = (bar.thumbTop + bar.thumbBottom) / 2;
    const int gripTop = middle - heights.grip / 2;
    pieces.push_back({kScrollGrip, {0, gripTop, cx, gripTop + heights.grip}});
    return pieces;
}

} // namespace ui
