#pragma once
// A list model of rows given as role maps. Each update names every row by a
// key (the stored record); rows whose keys were inserted or removed are
// announced as such, so a list view animates them, and of the remaining rows
// only those whose shown values changed are announced as changed.

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

class RowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    RowsModel(QList<QByteArray> roles, QObject *parent = nullptr);

    //! `keys` and `rows` are parallel; a row's map holds its values by role name.
    void update(const std::vector<QByteArray> &keys, const std::vector<QVariantMap> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<QByteArray> roles_;
    std::vector<QByteArray> keys_;
    std::vector<QVariantMap> rows_;
};
