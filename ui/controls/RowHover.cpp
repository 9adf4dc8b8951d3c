#include "ui/controls/RowHover.h"

namespace ui {

RowHover::Change RowHover::Move(int row, int button) {
    Change change;
    const int previousRow = m_row;
    const int previousButton = m_button;
    m_row = row < 0 ? -1 : row;
    m_button = m_row < 0 ? 0 : button;
    const bool rowChanged = m_row != previousRow;
    if (rowChanged && previousRow >= 0)
        change.redraw.push_back(previousRow);
    // Leaving a button for the bare row redraws too: the button must lose its hover look.
    if ((rowChanged || m_button != previousButton) && m_row >= 0)
        change.redraw.push_back(m_row);
    change.trackLeave = rowChanged;
    return change;
}

int RowHover::Leave() {
    const int previous = m_row;
    m_row = -1;
    m_button = 0;
    return previous;
}

} // namespace ui
