#pragma once
// An editor's handle on the one draft it edits, by id. Every editor view
// model derives from it: it reads the draft's current value from the store
// and writes a change with Composer::updateDraft, never saving (the main
// window stamps `updated` and saves). A change is written only from a user
// action: showing a draft writes nothing, so stored values outside what an
// editor offers stay as stored.
//
//     class RulesEditorModel : public DraftBinding { QML_ELEMENT ... };
//     edit([&](Draft &d) { d.rules2.push_back(rule); });   // from a user action
//
// In QML the editor component gets `draftId` from the main window, which
// builds the editor afresh for each selected draft.

#include "model/draft.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>

class DraftBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString draftId READ draftId WRITE setDraftId NOTIFY draftIdChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY draftChanged)

public:
    explicit DraftBinding(QObject *parent = nullptr);

    QString draftId() const { return id_.isNull() ? QString() : id_.toString(); }
    void setDraftId(const QString &id);
    bool valid() const { return draft() != nullptr; }

    //! The draft's current value in the store, or null when it is gone.
    const Draft *draft() const;
    //! Applies `change` to a copy of the draft and writes it through the
    //! store; false when the draft is gone. An unchanged copy writes nothing.
    bool edit(const std::function<void(Draft &)> &change);

signals:
    void draftIdChanged();
    //! The draft's value changed (by this editor or anyone else) or it went away.
    void draftChanged();

private:
    QUuid id_;
    bool oneDraftChanged_ = false;
};
