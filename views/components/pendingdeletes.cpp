#include "views/components/pendingdeletes.h"

#include "views/components/swipetodeletemodel.h"

PendingDeletes::PendingDeletes(QObject *parent)
    : QObject(parent), clock_(&GestureClock::system()),
      delayMs_(static_cast<int>(SwipeToDeleteModel::slideOutDelayMs))
{
}

PendingDeletes::~PendingDeletes() = default;

void PendingDeletes::setDelayMs(int ms)
{
    if (ms == delayMs_)
        return;
    delayMs_ = ms;
    emit delayMsChanged();
}

void PendingDeletes::schedule(const QString &id)
{
    if (id.isEmpty() || pending(id))
        return;
    auto task = std::make_unique<DelayedTask>(*clock_);
    task->start(delayMs_, [this, id] {
        // The task is dropped before the delete, which may change the list
        // and come back here.
        auto found = pending_.find(id);
        std::unique_ptr<DelayedTask> done = std::move(found->second);
        pending_.erase(found);
        emit due(id);
    });
    pending_.emplace(id, std::move(task));
}
