#include "views/components/draftbinding.h"

#include "views/components/storeaccess.h"

#include <algorithm>
#include <utility>

DraftBinding::DraftBinding(QObject *parent) : QObject(parent)
{
    Composer &store = StoreAccess::composer();
    connect(&store, &Composer::draftChanged, this, [this](const QUuid &id) {
        oneDraftChanged_ = true; // the list notice that follows is this same change
        if (id == id_)
            emit draftChanged();
    });
    // A whole-list change (a delete, a new list) may have replaced or removed it.
    connect(&store, &Composer::draftsChanged, this, [this] {
        if (std::exchange(oneDraftChanged_, false))
            return;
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
    if (id_.isNull())
        return nullptr;
    const auto &drafts = StoreAccess::composer().drafts();
    const auto it = std::find_if(drafts.begin(), drafts.end(), [this](const Draft &d) { return d.id == id_; });
    return it == drafts.end() ? nullptr : &*it;
}

bool DraftBinding::edit(const std::function<void(Draft &)> &change)
{
    const Draft *current = draft();
    if (!current)
        return false;
    Draft copy = *current;
    change(copy);
    StoreAccess::composer().updateDraft(copy);
    return true;
}
