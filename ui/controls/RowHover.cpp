#include "ui/controls/RowHover.h"

namespace ui {

RowHover::Change RowHover::Move(int row) {
    Change change;
    int previous = m_row;
    m_row = row < 0 ? -1 : row;
    if (m_row == previous)
        return change;
    if (previous >= 0)
        change.redraw.push_back(previous);
    if (m_row >= 0)
        change.redraw.push_back(m_row);
    change.trackLeave = true;
    return change;
}

int RowHover::Leave() {
    int previous = m_row;
    m_row = -1;
    return previous;
}

} // namespace ui
