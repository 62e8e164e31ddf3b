/*
 * Connects to the store's per-draft and all-drafts signals and keeps a copy of the last value it
 * saw. draftChanged is emitted only when the bound draft's value actually differs from that copy,
 * or when it appears or vanishes. Writes go straight to Composer::updateDraft.
 */
#include "views/editors/draftbinding.h"

#include "store/composer.h"

#include <algorithm>
#include <utility>

DraftBinding::DraftBinding(QObject *parent) : QObject(parent) {}

void DraftBinding::bind(Composer *store, const QUuid &id)
{
    // Rebinding to the same store and id keeps the connections and the seen copy, and emits
    // nothing.
    if (store == store_ && id == id_)
        return;
    for (const QMetaObject::Connection &connection : connections_)
        disconnect(connection);
    connections_.clear();
    store_ = store;
    id_ = id;
    if (store_) {
        // An edit of one draft comes as draftChanged(id) and then draftsChanged;
        // only the first is looked at then, so that edits of other drafts cost nothing.
        connections_.push_back(connect(store_, &Composer::draftChanged, this, [this](const QUuid &changed) {
            oneDraftChanged_ = true;
            if (changed == id_)
                storeChanged();
        }));
        connections_.push_back(connect(store_, &Composer::draftsChanged, this, [this] {
            // std::exchange clears the flag while testing it. A draftsChanged that follows a
            // draftChanged is skipped once, and a bare draftsChanged is checked in full.
            if (std::exchange(oneDraftChanged_, false))
                return;
            storeChanged();
        }));
    }
    // The seen copy is reset before the new draft is read, so a draft that is missing when bound
    // starts as absent.
    seen_.reset();
    if (const Draft *d = draft())
        seen_ = *d;
    emit draftChanged();
}

const Draft *DraftBinding::draft() const
{
    if (!store_ || id_.isNull())
        return nullptr;
    const std::vector<Draft> &drafts = store_->drafts();
    const auto it = std::find_if(drafts.begin(), drafts.end(), [&](const Draft &d) { return d.id == id_; });
    return it == drafts.end() ? nullptr : &*it;
}

void DraftBinding::write(const Draft &draft)
{
    store_->updateDraft(draft);
}

void DraftBinding::storeChanged()
{
    const Draft *now = draft();
    // Both absent means there is nothing to report. If one side is absent and the other is
    // present, the draft was added or removed, so it is reported.
    if (!now && !seen_)
        return;
    if (now && seen_ && *now == *seen_)
        return;
    seen_ = now ? std::optional<Draft>(*now) : std::nullopt;
    emit draftChanged();
}
