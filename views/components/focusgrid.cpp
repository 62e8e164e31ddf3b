/*
 * Moves the keyboard focus between a Repeater's cells: step() works out the target index from the
 * key alone, and FocusGrid::move reads the cell count from the Repeater, asks step() for the index
 * and focuses the item at it.
 */
#include "views/components/focusgrid.h"

#include <algorithm>

namespace FocusMoves {

int step(int from, int count, int columns, int key)
{
    if (count <= 0)
        return -1;
    // A zero or negative column count is taken as one column, so Up and Down then step like Left
    // and Right.
    columns = std::max(columns, 1);
    const int last = count - 1;
    from = std::clamp(from, 0, last);
    // An index outside 0..last falls back to `from`; with 10 cells in rows of 4, Down from 5 gives
    // 9 and Down from 9 gives 13, which stays on 9.
    const auto within = [&](int to) { return to < 0 || to > last ? from : to; };
    switch (key) {
    case Qt::Key_Left: return within(from - 1);
    case Qt::Key_Right: return within(from + 1);
    case Qt::Key_Up: return within(from - columns);
    case Qt::Key_Down: return within(from + columns);
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return last;
    default: return -1;
    }
}

} // namespace FocusMoves

void FocusGrid::setCells(QQuickItem *cells)
{
    if (cells_ == cells)
        return;
    cells_ = cells;
    emit cellsChanged();
}

void FocusGrid::setColumns(int columns)
{
    if (columns_ == columns)
        return;
    columns_ = columns;
    emit columnsChanged();
}

bool FocusGrid::move(int from, int key)
{
    if (!cells_)
        return false;
    const int to = FocusMoves::step(from, cells_->property("count").toInt(), columns_, key);
    if (to < 0)
        return false;
    QQuickItem *cell = nullptr;
    // Asks the Repeater for the item at `to`; if none comes back, no focus moves, yet the key
    // still counts as a move.
    QMetaObject::invokeMethod(cells_, "itemAt", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, to));
    if (cell)
        cell->forceActiveFocus(Qt::TabFocusReason);
    return true;
}
