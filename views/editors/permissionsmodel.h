#pragma once
// The permissions card of the extension editor: the rows of the draft's
// target (see permissionrows.h), each a list field or a toggle over its
// field of the draft. Fields the target does not show keep their values.

#include "views/components/draftbinding.h"
#include "views/editors/permissionrows.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QStringList>

#include <vector>

class PermissionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("kept by its editor")

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IsListRole,
        HintRole, //!< the list field's placeholder, or the toggle's title
        ListRole, //!< a list row's list, for a list field
        OnRole,   //!< a toggle row's flag
    };
    Q_ENUM(Role)

    explicit PermissionsModel(QObject *parent = nullptr);

    void bind(const QString &draftId);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    //! A list row: stores the list a list field made of the typed text.
    Q_INVOKABLE void setList(int row, const QStringList &list);
    //! A toggle row.
    Q_INVOKABLE void setOn(int row, bool on);

private:
    void draftMoved();

    DraftBinding binding_;
    std::vector<PermissionRows::Row> rows_;
};
