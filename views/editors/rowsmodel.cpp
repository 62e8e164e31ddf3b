/*
 * Keeps a list of role maps in step with a new keyed list by comparing keys. update strips the
 * common prefix and suffix and inserts or removes rows for the size difference at the end of the
 * kept part of the middle stretch. It then copies every key and row and announces only the rows
 * whose map changed. data and roleNames number the roles from Qt::UserRole + 1 in the order given.
 */
#include "views/editors/rowsmodel.h"

#include <algorithm>

RowsModel::RowsModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent), roles_(std::move(roles))
{
}

void RowsModel::update(const std::vector<QByteArray> &keys, const std::vector<QVariantMap> &rows)
{
    // The changed stretch lies between the common start and the common end of the keys.
    const std::size_t before = keys_.size();
    const std::size_t after = keys.size();
    std::size_t head = 0;
    while (head < before && head < after && keys_[head] == keys[head])
        ++head;
    std::size_t tail = 0;
    // Bounding by before - head and after - head keeps the prefix and suffix from overlapping and
    // keeps the subtraction from underflowing.
    while (tail < before - head && tail < after - head && keys_[before - 1 - tail] == keys[after - 1 - tail])
        ++tail;
    const std::size_t oldMiddle = before - head - tail;
    const std::size_t newMiddle = after - head - tail;
    const std::size_t kept = std::min(oldMiddle, newMiddle);

    // Example: old A B C and new A D E C give head 1, tail 1 and middles of 1 and 2. One row (E)
    // is inserted at 2, then row 1 becomes D and is announced as changed.
    if (oldMiddle > newMiddle) {
        const int first = static_cast<int>(head + kept);
        beginRemoveRows({}, first, first + static_cast<int>(oldMiddle - newMiddle) - 1);
        keys_.erase(keys_.begin() + first, keys_.begin() + first + static_cast<std::ptrdiff_t>(oldMiddle - newMiddle));
        rows_.erase(rows_.begin() + first, rows_.begin() + first + static_cast<std::ptrdiff_t>(oldMiddle - newMiddle));
        endRemoveRows();
    } else if (newMiddle > oldMiddle) {
        const int first = static_cast<int>(head + kept);
        beginInsertRows({}, first, first + static_cast<int>(newMiddle - oldMiddle) - 1);
        keys_.insert(keys_.begin() + first, keys.begin() + first, keys.begin() + first + static_cast<std::ptrdiff_t>(newMiddle - oldMiddle));
        rows_.insert(rows_.begin() + first, rows.begin() + first, rows.begin() + first + static_cast<std::ptrdiff_t>(newMiddle - oldMiddle));
        endInsertRows();
    }
    for (std::size_t i = 0; i < after; ++i) {
        keys_[i] = keys[i];
        if (rows_[i] == rows[i])
            continue;
        rows_[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed);
    }
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    const int at = role - Qt::UserRole - 1;
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size() || at < 0 || at >= roles_.size())
        return {};
    // A role missing from the row's map reads as an invalid QVariant.
    return rows_[static_cast<std::size_t>(index.row())].value(QString::fromLatin1(roles_[at]));
}

QHash<int, QByteArray> RowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles_.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, roles_[i]);
    return names;
}
