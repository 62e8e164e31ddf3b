#pragma once
// Qt's item model as a type the QML tools know. The list models of every
// module derive from it (through QAbstractListModel); without it in a type
// file, qmllint cannot follow their base types.

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

struct ItemModelType {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};
