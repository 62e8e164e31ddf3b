/*
 * Presents the permission rows of a bound draft as a QML list model. bind hands the draft id to an
 * owned DraftBinding, whose draftChanged signal drives draftMoved to rebuild or refresh the rows.
 * data reads each row's list or flag from the draft through PermissionRows, and setList and setOn
 * write back through the binding's edit.
 */
#include "views/editors/permissionsmodel.h"

#include "views/components/listbinding.h"

#include <algorithm>

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

PermissionsModel::PermissionsModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&binding_, &DraftBinding::draftChanged, this, &PermissionsModel::draftMoved);
}

void PermissionsModel::bind(const QString &draftId)
{
    binding_.setDraftId(draftId);
}

int PermissionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant PermissionsModel::data(const QModelIndex &index, int role) const
{
    const Draft *d = binding_.draft();
    if (!d || !index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const PermissionRows::Row &row = rows_[std::size_t(index.row())];
    switch (role) {
    case LabelRole:
        return text(row.label);
    case IsListRole:
        return row.isList;
    case HintRole:
        return text(row.hint);
    case ListRole: {
        const std::vector<std::string> *list = PermissionRows::list(*d, row.field);
        // A field whose member is not a list reads as an empty list rather than failing.
        return list ? qtList(*list) : QStringList();
    }
    case OnRole: {
        const bool *flag = PermissionRows::flag(*d, row.field);
        return flag && *flag;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> PermissionsModel::roleNames() const
{
    return {{LabelRole, "label"}, {IsListRole, "isList"}, {HintRole, "hint"}, {ListRole, "list"}, {OnRole, "on"}};
}

void PermissionsModel::setList(int row, const QStringList &list)
{
    if (row < 0 || row >= rowCount())
        return;
    const PermissionRows::Field field = rows_[std::size_t(row)].field;
    // The list is converted before the edit, so the lambda only copies ready-made strings; a row
    // whose field has no list leaves the draft unchanged.
    const std::vector<std::string> texts = stdList(list);
    binding_.edit([&](Draft &d) {
        if (std::vector<std::string> *slot = PermissionRows::list(d, field))
            *slot = texts;
    });
}

void PermissionsModel::setOn(int row, bool on)
{
    if (row < 0 || row >= rowCount())
        return;
    const PermissionRows::Field field = rows_[std::size_t(row)].field;
    binding_.edit([&](Draft &d) {
        if (bool *flag = PermissionRows::flag(d, field))
            *flag = on;
    });
}

void PermissionsModel::draftMoved()
{
    const Draft *d = binding_.draft();
    const std::vector<PermissionRows::Row> rows = d ? PermissionRows::rowsFor(d->target) : std::vector<PermissionRows::Row>{};
    // Rows count as the same when their fields match pairwise; labels and hints follow from the
    // field, so only the values can differ.
    const bool sameRows = rows.size() == rows_.size() &&
                          std::equal(rows.begin(), rows.end(), rows_.begin(),
                                     [](const auto &a, const auto &b) { return a.field == b.field; });
    if (!sameRows) {
        // A different row set, such as after the target changes, needs a full reset because rows
        // may have appeared or vanished.
        beginResetModel();
        rows_ = rows;
        endResetModel();
        return;
    }
    if (!rows_.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {ListRole, OnRole});
}
