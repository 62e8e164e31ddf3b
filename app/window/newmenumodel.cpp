/*
 * Builds the new-draft menu for the store's current target and runs a chosen entry against the
 * Composer store. entries() and pick() both rebuild the one list from entriesFor, so an index the
 * view got from entries() names the same entry in pick() while the target is unchanged. A target
 * change is passed on as entriesChanged, so the view fetches the titles again.
 */
#include "app/window/newmenumodel.h"

#include "model/templates.h"
#include "store/composer.h"
#include "store/templateimport.h"
#include "views/components/storeaccess.h"

NewMenuModel::NewMenuModel(QObject *parent) : NewMenuModel(StoreAccess::composer(), parent) {}

NewMenuModel::NewMenuModel(Composer &store, QObject *parent) : QObject(parent), store_(store)
{
    connect(&store_, &Composer::targetChanged, this, &NewMenuModel::entriesChanged);
}

std::vector<NewMenuModel::Entry> NewMenuModel::entriesFor(Target target)
{
    // The blank entry comes first for every target, so index 0 always makes an empty draft.
    std::vector<Entry> list{{"空", Kind::blank}};
    if (target == Target::tov)
        list.push_back({"声で話す", Kind::voice});
    if (target.isScriptExtension())
        list.push_back({"読み込む…", Kind::importExtension});
    list.push_back({"構成 (JSON) を読む…", Kind::importConfiguration});
    if (target.carriesRules())
        for (const Draft &templ : Templates::rules(target))
            list.push_back({templ.name, Kind::ruleTemplate});
    return list;
}

QStringList NewMenuModel::entries() const
{
    QStringList titles;
    for (const Entry &entry : entriesFor(store_.target()))
        titles.push_back(QString::fromStdString(entry.title));
    return titles;
}

void NewMenuModel::pick(int index)
{
    const Target target = store_.target();
    const std::vector<Entry> list = entriesFor(target);
    // An index outside this target's menu, negative or past its end, does nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return;
    const Entry &entry = list[static_cast<std::size_t>(index)];
    switch (entry.kind) {
    case Kind::blank:
        store_.newDraft();
        return;
    case Kind::voice:
        store_.newDraft(Templates::voiceTalk());
        return;
    case Kind::importExtension:
        if (auto draft = Templates::importOrbelext(store_))
            store_.newDraft(std::move(*draft));
        return;
    case Kind::importConfiguration:
        if (auto draft = Templates::importCompose(store_)) {
            // An imported configuration may belong to another target, so the store switches to
            // that target before the draft is added.
            if (draft->target != store_.target())
                store_.setTarget(draft->target);
            store_.newDraft(std::move(*draft));
        }
        return;
    case Kind::ruleTemplate:
        // Built anew at each pick: a fresh id every time.
        for (Draft &templ : Templates::rules(target))
            if (templ.name == entry.title) {
                store_.newDraft(std::move(templ));
                return;
            }
        // When no template has the entry's title any more, nothing is made.
        return;
    }
}
