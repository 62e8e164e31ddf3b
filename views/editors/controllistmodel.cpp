/*
 * Mirrors the controls of the draft bound through DraftBinding. On each draft change, sync
 * compares the new list with the rows by id and reports the smallest change it recognises: one
 * insert, one removal or one swap of neighbours, otherwise a reset. It then emits dataChanged for
 * the rows whose values differ.
 */
#include "views/editors/controllistmodel.h"

#include <algorithm>
#include <cstddef>

namespace {

bool sameIds(const std::vector<Control> &a, std::size_t aFrom, const std::vector<Control> &b, std::size_t bFrom)
{
    // Only ids of the two tails are compared; the sizes must match first because this std::equal
    // reads only as many entries of b as a has left.
    if (a.size() - aFrom != b.size() - bFrom)
        return false;
    return std::equal(a.begin() + std::ptrdiff_t(aFrom), a.end(), b.begin() + std::ptrdiff_t(bFrom),
                      [](const Control &x, const Control &y) { return x.id == y.id; });
}

// The first position where the two lists name different controls.
std::size_t firstDifference(const std::vector<Control> &a, const std::vector<Control> &b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i].id == b[i].id)
        ++i;
    return i;
}

} // namespace

ControlListModel::ControlListModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&binding_, &DraftBinding::draftChanged, this, &ControlListModel::sync);
}

void ControlListModel::bind(const QString &draftId)
{
    binding_.setDraftId(draftId);
}

int ControlListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ControlListModel::rowOf(const QString &id) const
{
    const QUuid uuid(id);
    const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Control &c) { return c.id == uuid; });
    return it == rows_.end() ? -1 : int(it - rows_.begin());
}

void ControlListModel::sync()
{
    const Draft *d = binding_.draft();
    // With no draft the list is empty, which removes every row.
    const std::vector<Control> next = d ? d->controls : std::vector<Control>{};
    if (next == rows_)
        return;
    const std::size_t i = firstDifference(rows_, next);
    const int row = int(i);
    // Example: rows A B C and next A X B C give i = 1, and the tails B C match from 1 and from 2,
    // so X is inserted at row 1.
    if (rows_.size() == next.size() && sameIds(rows_, i, next, i)) {
        // Only values changed.
    } else if (next.size() == rows_.size() + 1 && sameIds(rows_, i, next, i + 1)) {
        beginInsertRows({}, row, row);
        rows_.insert(rows_.begin() + std::ptrdiff_t(i), next[i]);
        endInsertRows();
    } else if (next.size() + 1 == rows_.size() && sameIds(rows_, i + 1, next, i)) {
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + std::ptrdiff_t(i));
        endRemoveRows();
    } else if (next.size() == rows_.size() && i + 1 < next.size() && rows_[i].id == next[i + 1].id &&
               rows_[i + 1].id == next[i].id && sameIds(rows_, i + 2, next, i + 2)) {
        // Two neighbours swapped: the lower one moves above the upper one.
        beginMoveRows({}, row + 1, row + 1, {}, row);
        std::swap(rows_[i], rows_[i + 1]);
        endMoveRows();
    } else {
        beginResetModel();
        rows_ = next;
        endResetModel();
    }
    // The same controls in the same places now: redraw the rows whose values changed.
    for (std::size_t k = 0; k < next.size(); ++k) {
        if (rows_[k] == next[k])
            continue;
        rows_[k] = next[k];
        emit dataChanged(index(int(k)), index(int(k)));
    }
    rowsSynced();
}
