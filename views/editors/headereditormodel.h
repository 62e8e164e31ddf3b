#pragma once
// The header editor's view of its draft: name, symbol, colour, beta and
// version, each written through the draft binding on a user's change.

#include "views/components/draftbinding.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class HeaderEditorModel : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)

public:
    explicit HeaderEditorModel(QObject *parent = nullptr);

    QString name() const;
    void setName(const QString &name);
};
