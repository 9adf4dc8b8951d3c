#pragma once

#include <vector>

namespace ui {

// The row under the mouse in a list, and the small button of that row under it where the rows
// have buttons: which rows to redraw as the pointer moves and leaves, and when to ask for a leave
// notice.
class RowHover {
public:
    struct Change {
        std::vector<int> redraw; // rows to redraw, in order
        bool trackLeave = false; // ask the platform for a leave notice
    };

    // The pointer moved onto row (-1: no row) over its button (0 none; always 0 without a row).
    // The row the pointer leaves is redrawn, then the row it is on when either the row or the
    // button under it changed: a row is redrawn once per move.
    Change Move(int row, int button = 0);
    // The pointer left the list: the row to redraw, or -1. No row or button stays hovered.
    int Leave();
    // The hovered row, or -1.
    int Row() const { return m_row; }
    // The hovered button of the hovered row, or 0.
    int Button() const { return m_button; }

private:
    int m_row = -1;
    int m_button = 0;
};

} // namespace ui
