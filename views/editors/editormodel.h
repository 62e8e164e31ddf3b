#pragma once
// The base of the editors' view models that a view makes for itself: it
// names the store and the id of the draft it edits (as the window gives them)
// and keeps the binding to that draft. Models owned by another model are
// bound by their owner instead.

#include "views/editors/draftbinding.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

class EditorModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject *store READ store WRITE setStore NOTIFY boundChanged)
    Q_PROPERTY(QString draftId READ draftId WRITE setDraftId NOTIFY boundChanged)

public:
    explicit EditorModel(QObject *parent = nullptr);

    //! Edits the draft with `draftId` in `store` from now on.
    void bind(Composer *store, const QUuid &draftId);

    QObject *store() const { return binding_.store(); }
    //! Takes a Composer; any other object unbinds.
    void setStore(QObject *store);
    QString draftId() const { return binding_.id().toString(QUuid::WithoutBraces); }
    void setDraftId(const QString &id);

signals:
    void boundChanged();

protected:
    DraftBinding &binding() { return binding_; }
    const DraftBinding &binding() const { return binding_; }
    //! Called after every bind (owners bind the models they own here).
    virtual void rebound() {}

private:
    DraftBinding binding_;
};
