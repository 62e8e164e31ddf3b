/*
 * Both QML properties route through bind(), so each change rebinds and then calls rebound().
 */
#include "views/editors/editormodel.h"

EditorModel::EditorModel(QObject *parent) : QObject(parent) {}

void EditorModel::bind(Composer *store, const QUuid &draftId)
{
    // Compared before binding, because bind replaces the store and id compared against.
    const bool changed = store != binding_.store() || draftId != binding_.id();
    binding_.bind(store, draftId);
    rebound();
    if (changed)
        emit boundChanged();
}

void EditorModel::setStore(QObject *store)
{
    // qobject_cast yields null for a non-Composer, which unbinds.
    bind(qobject_cast<Composer *>(store), binding_.id());
}

void EditorModel::setDraftId(const QString &id)
{
    bind(binding_.store(), QUuid(id));
}
