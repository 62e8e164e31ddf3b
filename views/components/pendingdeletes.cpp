#include "views/components/pendingdeletes.h"

#include "views/components/swipetodeletemodel.h"

PendingDeletes::PendingDeletes(QObject *parent) : QObject(parent), clock_(&GestureClock::system()) {}

PendingDeletes::~PendingDeletes() = default;

void PendingDeletes::schedule(const QString &id)
{
    if (id.isEmpty() || pending(id))
        return;
    auto task = std::make_unique<DelayedTask>(*clock_);
    task->start(SwipeToDeleteModel::slideOutDelayMs, [this, id] {
        // No longer pending before the delete, which may change the list and
        // schedule again (a task may drop itself while it runs).
        pending_.erase(id);
        emit due(id);
    });
    pending_.emplace(id, std::move(task));
}
