#pragma once
// Arrow keys within a group of cells (the colour swatches, the symbol grid):
// Tab enters the group at one cell, the arrows move the focus from cell to
// cell, and Tab leaves it. The cells are the items a Repeater makes, laid out
// in rows of `columns`, in reading order.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace FocusMoves {

//! The cell the key moves to from `from` in `count` cells in rows of
//! `columns`: Left and Right step in reading order (across rows), Up and Down
//! by a row, Home and End to the first and last. A move past the edge stays
//! on `from`; -1 when the key is no move (or there are no cells).
int step(int from, int count, int columns, int key);

} // namespace FocusMoves

//! `FocusGrid` in QML: a cell's Keys.onPressed calls move(index, event.key).
class FocusGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    //! The Repeater that makes the cells.
    Q_PROPERTY(QQuickItem *cells READ cells WRITE setCells NOTIFY cellsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    using QObject::QObject;

    QQuickItem *cells() const { return cells_; }
    void setCells(QQuickItem *cells);
    int columns() const { return columns_; }
    void setColumns(int columns);

    //! Moves the focus from cell `from` by the key; true when the key was a move.
    Q_INVOKABLE bool move(int from, int key);

signals:
    void cellsChanged();
    void columnsChanged();

private:
    QPointer<QQuickItem> cells_;
    int columns_ = 1;
};
