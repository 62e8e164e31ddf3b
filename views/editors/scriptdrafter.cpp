#include "views/editors/scriptdrafter.h"

#include "store/composer.h"
#include "views/components/storeaccess.h"

#include <QPointer>

namespace {

// Writes a drafted script into the draft with `id`, if the store still has it.
void deliver(Composer &store, const QUuid &id, const std::string &script)
{
    const Draft *found = store.find(id);
    if (!found)
        return;
    Draft draft = *found;
    draft.script = script;
    store.updateDraft(draft);
}

} // namespace

ScriptDrafter::ScriptDrafter(QObject *parent) : DraftBinding(parent)
{
    connect(this, &DraftBinding::draftIdChanged, this, &ScriptDrafter::rebound);
    connect(this, &DraftBinding::draftChanged, this, &ScriptDrafter::buttonEnabledChanged);
}

void ScriptDrafter::rebound()
{
    ++generation_;
    setWish({});
    setDrafting(false);
    emit buttonEnabledChanged();
}

void ScriptDrafter::setWish(const QString &wish)
{
    if (wish == wish_)
        return;
    wish_ = wish;
    emit wishChanged();
    emit buttonEnabledChanged();
}

QString ScriptDrafter::titleFor(bool drafting)
{
    return drafting ? QStringLiteral("…") : QStringLiteral("AI で書く");
}

bool ScriptDrafter::enabledFor(const QString &wish, bool drafting, const std::function<bool()> &modelAvailable)
{
    return !wish.isEmpty() && !drafting && modelAvailable();
}

bool ScriptDrafter::buttonEnabled() const
{
    return enabledFor(wish_, drafting_, [this] { return valid() && StoreAccess::composer().modelAvailable(); });
}

void ScriptDrafter::start()
{
    const Draft *draft = this->draft();
    if (!draft || !buttonEnabled())
        return;
    setDrafting(true);
    QPointer<Composer> store(&StoreAccess::composer());
    QPointer<ScriptDrafter> self(this);
    const QUuid id = draft->id;
    const std::uint64_t asked = generation_;
    store->draftScript(*draft, wish_.toStdString(), [store, self, id, asked](std::optional<std::string> script) {
        if (Composer *live = store.data(); script && live)
            deliver(*live, id, *script);
        if (ScriptDrafter *drafter = self.data(); drafter && drafter->generation_ == asked)
            drafter->setDrafting(false);
    });
}

void ScriptDrafter::setDrafting(bool drafting)
{
    if (drafting == drafting_)
        return;
    drafting_ = drafting;
    emit draftingChanged();
    emit buttonEnabledChanged();
}
