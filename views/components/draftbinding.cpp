#include "views/components/draftbinding.h"

#include "views/components/storeaccess.h"

DraftBinding::DraftBinding(QObject *parent) : QObject(parent)
{
    Composer &store = StoreAccess::composer();
    connect(&store, &Composer::draftChanged, this, [this](const QUuid &id) {
        ++oneDraftChanges_; // the list notice that follows is this same change
        if (id == id_)
            emit draftChanged();
    });
    // A whole-list change (a delete, a new list) may have replaced or removed it.
    connect(&store, &Composer::draftsChanged, this, [this] {
        if (oneDraftChanges_ > 0) {
            --oneDraftChanges_;
            return;
        }
        emit draftChanged();
    });
}

void DraftBinding::setDraftId(const QString &id)
{
    const QUuid uuid(id);
    if (uuid == id_)
        return;
    id_ = uuid;
    emit draftIdChanged();
    emit draftChanged();
}

const Draft *DraftBinding::draft() const
{
    return id_.isNull() ? nullptr : StoreAccess::composer().find(id_);
}

bool DraftBinding::edit(const std::function<void(Draft &)> &change)
{
    const Draft *current = draft();
    if (!current)
        return false;
    Draft copy = *current;
    change(copy);
    // A refused change (the drafts file at its size) leaves the draft as it
    // was: the views read it again, so that they show what is stored.
    if (!StoreAccess::composer().updateDraft(copy))
        emit draftChanged();
    return true;
}
