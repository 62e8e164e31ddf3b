/*
 * Ties the main window to the Composer store. A change of the selection or of the drafts stamps
 * the shown draft again through EditStamp, and every change of the drafts or the target asks
 * DraftSaver to save.
 */
#include "app/window/rootmodel.h"

#include "store/composer.h"
#include "views/components/storeaccess.h"

RootModel::RootModel(QObject *parent) : RootModel(StoreAccess::composer(), parent) {}

RootModel::RootModel(Composer &store, QObject *parent)
    : QObject(parent), store_(store), saver_(store), stamp_([this](const Draft &d) {
          // The stamp writes back through updateDraft. stamping_ marks that write, so the
          // draftsChanged it raises is still saved but does not stamp the draft once more.
          stamping_ = true;
          store_.updateDraft(d);
          stamping_ = false;
      })
{
    connect(&store_, &Composer::targetChanged, this, &RootModel::targetChanged);
    connect(&store_, &Composer::selectedIDChanged, this, &RootModel::look);
    connect(&store_, &Composer::draftsChanged, this, [this] {
        saver_.request();
        if (!stamping_)
            look();
    });
    look();
}

void RootModel::shown()
{
    if (store_.selectedID())
        return;
    const std::vector<Draft> list = store_.forTarget();
    if (!list.empty())
        store_.setSelectedID(list.front().id);
}

void RootModel::targetChanged()
{
    look(); // the old target's draft is no longer shown: the editor area empties
    const Draft *selected = store_.selectedID() ? store_.find(*store_.selectedID()) : nullptr;
    // A selection that is gone, or belongs to another target, gives way to the first draft of the
    // current target, or to none when it has no drafts.
    if (!selected || selected->target != store_.target()) {
        const std::vector<Draft> list = store_.forTarget();
        store_.setSelectedID(list.empty() ? std::nullopt : std::optional<QUuid>(list.front().id));
    }
    saver_.request();
}

void RootModel::look() { stamp_.look(store_.selected()); }

QString RootModel::unsaved()
{
    saver_.request(); // tries again when the last save failed
    saver_.flush();
    const std::optional<std::string> &problem = store_.saveProblem();
    return problem ? QString::fromStdString(*problem) : QString();
}
