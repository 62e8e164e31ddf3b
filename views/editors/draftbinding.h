#pragma once
// An editor's hold on the draft it edits: the store and the draft's id. It
// reads the draft's current value from the store and writes each change back
// through Composer::updateDraft, so that one edit is one change of the store
// (the main window stamps and saves it). It tells when that one draft changed,
// whoever changed it.

#include "model/draft.h"
#include "store/composer.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <optional>
#include <utility>
#include <vector>


class DraftBinding : public QObject {
    Q_OBJECT

public:
    explicit DraftBinding(QObject *parent = nullptr);

    //! Edits the draft with `id` in `store` from now on (nothing with a null store).
    void bind(Composer *store, const QUuid &id);
    Composer *store() const { return store_; }
    const QUuid &id() const { return id_; }

    //! The draft's value in the store; nullptr once it is gone (or while unbound).
    const Draft *draft() const;

    //! Applies `change` to a copy of the current value and writes it into the
    //! store when it differs. False, and nothing written, when the draft is gone.
    template <typename Change>
    bool edit(Change &&change)
    {
        const Draft *current = draft();
        if (!current)
            return false;
        Draft copy = *current;
        std::forward<Change>(change)(copy);
        write(copy);
        return true;
    }

signals:
    //! The draft's value in the store is no longer what it was (also when it is gone).
    void draftChanged();

private:
    void write(const Draft &draft);
    void storeChanged();

    QPointer<Composer> store_;
    QUuid id_;
    std::optional<Draft> seen_;
    bool oneDraftChanged_ = false;
    std::vector<QMetaObject::Connection> connections_;
};
