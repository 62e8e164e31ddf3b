#pragma once
// The delayed delete of swiped-away rows, kept outside the rows: a row that
// is swiped away reports its item's id at once, and the delete of that id
// comes once, after the row's slide-out, however many swipes reported it and
// whether or not the row still exists then.
//
//     PendingDeletes { id: deletes; onDue: id => drafts.remove(id) }
//     SwipeToDelete { onRemoveStarted: deletes.schedule(draftId) }

#include "views/components/gestureclock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class PendingDeletes : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PendingDeletes(QObject *parent = nullptr);
    ~PendingDeletes() override;
    //! Tests bring their own clock (before anything is scheduled).
    void setClock(GestureClock &clock) { clock_ = &clock; }

    //! `id` is deleted (due) after the row's slide-out, unless it is already on its way.
    Q_INVOKABLE void schedule(const QString &id);
    Q_INVOKABLE bool pending(const QString &id) const { return pending_.count(id) > 0; }

signals:
    void due(const QString &id);

private:
    GestureClock *clock_;
    std::map<QString, std::unique_ptr<DelayedTask>> pending_;
};
