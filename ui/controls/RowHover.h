#pragma once

#include <vector>

namespace ui {

// The row under the mouse in a list: which rows to redraw as the pointer moves and leaves, and
// when to ask for a leave notice.
class RowHover {
public:
    struct Change {
        std::vector<int> redraw; // rows to redraw, in order
        bool trackLeave = false; // ask the platform for a leave notice
    };

    // The pointer moved onto row (-1: no row).
    Change Move(int row);
    // The pointer left the list: the row to redraw, or -1.
    int Leave();
    // The hovered row, or -1.
    int Row() const { return m_row; }

private:
    int m_row = -1;
};

} // namespace ui
