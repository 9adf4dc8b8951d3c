#pragma once

#include "platform/Geometry.h"

namespace platform {

enum class ListMode { Report, LargeIcon };

// Where a point lies on an item.
enum class ListHitPart { None, Icon, Label, Row };

// The geometry of a list view's items, in client coordinates with the scroll position applied.
// Report mode: one row per item, rowHeight high, the full client width; its label is the whole
// row. Large-icon mode: items fill rows of cells of spacing size from the left; in each cell the
// icon is centred at the top and the label, labelHeight high, lies under it.
class ListLayout {
public:
    ListMode mode = ListMode::Report;
    int count = 0;
    Size client;
    int rowHeight = 20;
    Size spacing{148, 112};
    Size iconSize{132, 80};
    int labelHeight = 20;
    int scrollY = 0;

    // Items per row: 1 in report mode, else as many cells as fit the width (at least 1).
    int Columns() const;
    // The height of all items together.
    int ContentHeight() const;
    // The largest scroll position (0 when everything fits).
    int MaxScroll() const;
    // The whole item (row or cell); empty for an index outside 0..count-1.
    Rect ItemRect(int index) const;
    // The icon part of an item (empty in report mode or outside the range).
    Rect IconRect(int index) const;
    // The label part of an item (the row in report mode; empty outside the range).
    Rect LabelRect(int index) const;
    // The item under p, or -1; part says where on it (None with -1). In large-icon mode only the
    // icon and the label count, not the empty rest of the cell.
    int HitTest(Point p, ListHitPart* part = nullptr) const;
    // The first and last items at least partly visible; (0, -1) when none is.
    void VisibleRange(int& first, int& last) const;
    // The scroll position that shows the whole item, as close to the current one as possible.
    int ScrollToShow(int index) const;
};

} // namespace platform
