#include "platform/ListLayout.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int kIconTopMargin = 2;
constexpr int kLabelGap = 2;
constexpr int kLabelSideMargin = 2;
} // namespace

int ListLayout::Columns() const {
    if (mode == ListMode::Report || spacing.cx <= 0)
        return 1;
    return std::max(1, client.cx / spacing.cx);
}

int ListLayout::ContentHeight() const {
    if (count <= 0)
        return 0;
    if (mode == ListMode::Report)
        return count * rowHeight;
    int rows = (count + Columns() - 1) / Columns();
    return rows * spacing.cy;
}

int ListLayout::MaxScroll() const {
    return std::max(0, ContentHeight() - client.cy);
}

Rect ListLayout::ItemRect(int index) const {
    if (index < 0 || index >= count)
        return {};
    if (mode == ListMode::Report) {
        int top = index * rowHeight - scrollY;
        return {0, top, client.cx, top + rowHeight};
    }
    int column = index % Columns();
    int row = index / Columns();
    Point origin{column * spacing.cx, row * spacing.cy - scrollY};
    return RectOfSize(origin, spacing);
}

Rect ListLayout::IconRect(int index) const {
    if (mode == ListMode::Report)
        return {};
    Rect cell = ItemRect(index);
    if (cell.IsEmpty())
        return {};
    Point origin{cell.left + (spacing.cx - iconSize.cx) / 2, cell.top + kIconTopMargin};
    return RectOfSize(origin, iconSize);
}

Rect ListLayout::LabelRect(int index) const {
    Rect item = ItemRect(index);
    if (mode == ListMode::Report || item.IsEmpty())
        return item;
    Rect icon = IconRect(index);
    int top = icon.bottom + kLabelGap;
    return {item.left + kLabelSideMargin, top, item.right - kLabelSideMargin, top + labelHeight};
}

int ListLayout::HitTest(Point p, ListHitPart* part) const {
    if (part)
        *part = ListHitPart::None;
    if (count <= 0 || p.x < 0 || p.y < 0 || p.x >= client.cx || p.y >= client.cy)
        return -1;
    int index = -1;
    if (mode == ListMode::Report) {
        if (rowHeight > 0)
            index = (p.y + scrollY) / rowHeight;
    } else if (spacing.cx > 0 && spacing.cy > 0) {
        int column = p.x / spacing.cx;
        if (column < Columns())
            index = ((p.y + scrollY) / spacing.cy) * Columns() + column;
    }
    if (index < 0 || index >= count)
        return -1;
    ListHitPart where = ListHitPart::Row;
    if (mode == ListMode::LargeIcon) {
        where = IconRect(index).Contains(p)    ? ListHitPart::Icon
                : LabelRect(index).Contains(p) ? ListHitPart::Label
                                               : ListHitPart::None;
        if (where == ListHitPart::None)
            return -1;
    }
    if (part)
        *part = where;
    return index;
}

void ListLayout::VisibleRange(int& first, int& last) const {
    first = 0;
    last = -1;
    if (count <= 0 || client.cy <= 0)
        return;
    int unit = mode == ListMode::Report ? rowHeight : spacing.cy;
    if (unit <= 0)
        return;
    int columns = Columns();
    int firstRow = std::max(0, scrollY / unit);
    int lastRow = (scrollY + client.cy - 1) / unit;
    first = std::min(count - 1, firstRow * columns);
    last = std::min(count - 1, (lastRow + 1) * columns - 1);
}

int ListLayout::ScrollToShow(int index) const {
    Rect item = ItemRect(index);
    if (item.IsEmpty())
        return scrollY;
    int scroll = scrollY;
    if (item.top < 0)
        scroll += item.top;
    else if (item.bottom > client.cy)
        scroll += std::min(item.top, item.bottom - client.cy);
    return std::clamp(scroll, 0, MaxScroll());
}

} // namespace platform
