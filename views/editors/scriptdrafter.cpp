/*
 * Drafts a draft's script with the language model. start sends the draft and the wish to the
 * store's script service, and the answer callback writes the script back by draft id through
 * deliver. Before and after texts go into a map shared by all drafters and keyed by draft id, so
 * any drafter later bound to that draft can undo. A generation counter, bumped on rebinding and on
 * cancel, lets a late answer still write its script while leaving this drafter's drafting state
 * and status alone.
 */
#include "views/editors/scriptdrafter.h"

#include "store/composer.h"
#include "store/scriptservice.h"
#include "views/components/storeaccess.h"

#include <QPointer>

#include <map>

namespace {

// What the last drafting of a draft replaced, kept apart from any one
// drafter: the answer may land after its editor is gone, and the editor made
// for the draft later still offers to undo it. Main thread only.
struct Replacement {
    std::string before;
    std::string drafted;
};
std::map<QUuid, Replacement> &replacements()
{
    // Created on first use; entries are erased by undo, or by draftMoved once the script no longer
    // equals the drafted text.
    static std::map<QUuid, Replacement> kept;
    return kept;
}

// Writes a drafted script into the draft with `id`, if the store still has
// it, and keeps the script it replaces; false when the draft is gone.
bool deliver(Composer &store, const QUuid &id, const std::string &script)
{
    const Draft *found = store.find(id);
    if (!found)
        return false;
    Draft draft = *found;
    // A second drafting of the same draft overwrites the entry, so undo goes back one step only:
    // to the script the latest drafting replaced.
    replacements()[id] = {draft.script, script};
    draft.script = script;
    store.updateDraft(draft);
    return true;
}

} // namespace

ScriptDrafter::ScriptDrafter(QObject *parent) : DraftBinding(parent)
{
    connect(this, &DraftBinding::draftIdChanged, this, &ScriptDrafter::rebound);
    connect(this, &DraftBinding::draftChanged, this, &ScriptDrafter::buttonEnabledChanged);
    connect(this, &DraftBinding::draftChanged, this, &ScriptDrafter::draftMoved);
}

// A drafting under way outlives its drafter: its answer still lands in the
// draft that asked, and stays undoable there.
ScriptDrafter::~ScriptDrafter() = default;

void ScriptDrafter::rebound()
{
    // An answer in flight carries the generation it was asked under; if it asked at 3 and this
    // makes 4, its script is still written but the callback returns before touching drafting or
    // status.
    ++generation_;
    // Drops the handle without calling it, so the earlier request keeps running.
    cancel_ = {};
    setWish({});
    setDrafting(false);
    setStatus({});
    const Draft *d = draft();
    // Baseline for draftMoved, which clears the status only when the script text differs from
    // this.
    lastScript_ = d ? QString::fromStdString(d->script) : QString();
    // couldUndo_ holds the last canUndo value announced, so draftMoved signals only real changes.
    couldUndo_ = canUndo();
    emit canUndoChanged();
    emit buttonEnabledChanged();
}

void ScriptDrafter::draftMoved()
{
    const Draft *d = draft();
    const QString script = d ? QString::fromStdString(d->script) : QString();
    if (script != lastScript_) {
        lastScript_ = script;
        setStatus({});
        // deliver records the drafted text before updating the draft, so a drafting's own write
        // passes canUndo and keeps its entry.
        if (d && !canUndo())
            replacements().erase(d->id); // changed otherwise: nothing to undo any more
    }
    if (canUndo() != couldUndo_) {
        // The two values differ here, so flipping is the same as storing canUndo().
        couldUndo_ = !couldUndo_;
        emit canUndoChanged();
    }
}

void ScriptDrafter::setWish(const QString &wish)
{
    if (wish == wish_)
        return;
    wish_ = wish;
    setStatus({});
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
    return enabledFor(wish_, drafting_, [this] { return valid() && StoreAccess::composer().scripts().modelAvailable(); });
}

bool ScriptDrafter::canUndo() const
{
    const Draft *d = draft();
    if (!d)
        return false;
    const auto it = replacements().find(d->id);
    // The entry may come from another drafter of the same draft id; it counts only while the
    // script is exactly the drafted text.
    return it != replacements().end() && it->second.drafted == d->script;
}

void ScriptDrafter::start()
{
    const Draft *draft = this->draft();
    if (!draft || !buttonEnabled())
        return;
    setDrafting(true);
    setStatus(QStringLiteral("言語モデルが書いています…"));
    Composer &composer = StoreAccess::composer();
    QPointer<Composer> store(&composer);
    // Guarded pointers let the callback run after the store or this drafter is destroyed; data()
    // then yields null.
    QPointer<ScriptDrafter> self(this);
    const QUuid id = draft->id;
    const std::uint64_t asked = generation_;
    cancel_ = composer.scripts().draftScript(*draft, wish_.toStdString(),
                                         [store, self, id, asked](ScriptDrafting::Drafted drafted) {
                                             bool written = false;
                                             // The write comes before the drafter check, so the
                                             // answer lands even when its drafter is gone or
                                             // rebound; deliver returns false when the draft was
                                             // deleted.
                                             if (Composer *live = store.data(); drafted.script && live)
                                                 written = deliver(*live, id, *drafted.script);
                                             ScriptDrafter *drafter = self.data();
                                             if (!drafter || drafter->generation_ != asked)
                                                 return;
                                             drafter->cancel_ = {};
                                             drafter->setDrafting(false);
                                             // A script that found no draft writes nothing, and
                                             // the status is left as it was.
                                             if (!drafted.script)
                                                 drafter->setStatus(QString::fromStdString(drafted.failure));
                                             else if (written)
                                                 drafter->setStatus(QStringLiteral("スクリプトを書き換えました"));
                                         });
}

void ScriptDrafter::cancel()
{
    if (!drafting_)
        return;
    // exchange empties cancel_ before the call, whatever the call does.
    if (LanguageModel::Cancel cancel = std::exchange(cancel_, {}))
        cancel();
    ++generation_;
    setDrafting(false);
    setStatus(QStringLiteral("書くのをやめました"));
}

void ScriptDrafter::undo()
{
    if (!canUndo())
        return;
    const QUuid id = draft()->id;
    // Copied before erase, which would destroy the entry a reference points into.
    const std::string before = replacements()[id].before;
    replacements().erase(id);
    edit([&](Draft &d) { d.script = before; });
    // Set after the edit, so a status clear caused by the changed script cannot remove this
    // message.
    setStatus(QStringLiteral("元に戻しました"));
}

void ScriptDrafter::setDrafting(bool drafting)
{
    if (drafting == drafting_)
        return;
    drafting_ = drafting;
    emit draftingChanged();
    emit buttonEnabledChanged();
}

void ScriptDrafter::setStatus(const QString &status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
}
