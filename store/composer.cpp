/*
 * Implements the store's list operations and its status line. Each setter goes through assign, so
 * a signal fires only on a real change. Each list change is measured with DraftSize and checked
 * against the drafts file's size limit before anything changes; an accepted change bumps changes_
 * through changed(). The public operations then call listChanged(), which emits draftsChanged and
 * saves. The constructor sets later_ before building the services, which hold the store, and reads
 * the files last.
 */
#include "store/composer.h"

#include "store/bundleservice.h"
#include "store/draftsize.h"
#include "store/handoverservice.h"
#include "store/publishservice.h"
#include "store/scriptservice.h"

#include <QTimer>

#include <algorithm>

namespace {

// Stores `value` and tells `notify` only when it differs from what was there.
template <typename Value, typename Notify>
void assign(Value &field, Value value, Notify notify)
{
    // Comparing first means setting the same value again emits nothing; notify runs only after the
    // field holds the new value, so handlers that read the getter see it.
    if (field == value)
        return;
    field = std::move(value);
    notify();
}

} // namespace

Composer::~Composer()
{
    writer_.reset(); // what it was given is written before the folder goes
}

// An empty future is not valid(), so the delegated constructor reads the files itself through
// Read::of.
Composer::Composer(Places places, Later later, QObject *parent)
    : Composer(std::move(places), std::future<Read>(), std::move(later), parent)
{
}

Composer::Composer(Places places, std::future<Read> read, Later later, QObject *parent)
    : QObject(parent), places_(std::move(places)), later_(std::move(later))
{
    // later_ must be filled before handOvers_ receives a copy of it below; QTimer::singleShot with
    // `this` as context drops a pending step when the store is destroyed first.
    if (!later_) {
        later_ = [this](std::chrono::milliseconds delay, std::function<void()> step) {
            QTimer::singleShot(delay, this, std::move(step));
        };
    }
    bundle_ = std::make_unique<BundleService>(*this);
    handOvers_ = std::make_unique<HandOverService>(*this, later_);
    publishing_ = std::make_unique<PublishService>(*this);
    scripts_ = std::make_unique<ScriptService>(*this);
    // get() blocks until a read started on another thread has finished, and startUp runs only once
    // all four services exist.
    startUp(read.valid() ? read.get() : Read::of(places_));
}

void Composer::setDrafts(std::vector<Draft> drafts)
{
    if (drafts_ == drafts)
        return;
    // The incoming list carries no measurements, so the byte total is recomputed from the whole
    // list.
    draftBytes_ = DraftSize::ofAll(drafts);
    drafts_ = SharedDrafts(std::move(drafts));
    changed();
    emit draftsChanged();
}

void Composer::setSelectedID(std::optional<QUuid> id)
{
    assign(selectedID_, id, [this] { emit selectedIDChanged(); });
}

void Composer::setTarget(Target target)
{
    // The target counts as a change to save, because a save writes it to the settings file too.
    assign(target_, target, [this] {
        changed();
        emit targetChanged(target_);
    });
}

void Composer::setStatus(std::optional<std::string> status)
{
    assign(status_, std::move(status), [this] { emit statusChanged(); });
}

void Composer::setBusy(bool busy)
{
    assign(busy_, busy, [this] { emit busyChanged(busy_); });
}

void Composer::setDone(bool done)
{
    assign(done_, done, [this] { emit doneChanged(done_); });
}

void Composer::setPersist(bool persist)
{
    assign(persist_, persist, [this] { emit persistChanged(persist_); });
}

std::vector<Draft> Composer::forTarget() const
{
    std::vector<Draft> list;
    std::copy_if(drafts_.begin(), drafts_.end(), std::back_inserter(list),
                 [this](const Draft &d) { return d.target == target_; });
    // stable_sort keeps list order among drafts with equal `updated`.
    std::stable_sort(list.begin(), list.end(),
                     [](const Draft &a, const Draft &b) { return a.updated > b.updated; });
    return list;
}

const Draft *Composer::selected() const
{
    if (!selectedID_)
        return nullptr;
    const auto first = drafts_.indexOf(*selectedID_);
    if (!first)
        return nullptr;
    // Ids repeat only in odd files: then a later draft of the id may be the one of this target.
    for (std::size_t i = *first; i < drafts_.size(); ++i)
        if (drafts_[i].id == *selectedID_ && drafts_[i].target == target_)
            return &drafts_[i];
    return nullptr;
}

std::optional<std::string> Composer::tooLarge(const Draft &added, const Draft *replaced) const
{
    // Replacing keeps the count and adding raises it by one; e.g. 5 drafts totalling 1000 bytes,
    // replacing a 200-byte draft with a 300-byte one, checks file(5, 1100).
    const std::size_t count = drafts_.size() + (replaced ? 0 : 1);
    // Clamped to draftBytes_ so the subtraction below cannot wrap around below zero.
    const std::size_t removed = replaced ? std::min(DraftSize::of(*replaced), draftBytes_) : 0;
    return DraftSize::refusal(fileBytes(), DraftSize::file(count, draftBytes_ - removed + DraftSize::of(added)));
}

bool Composer::updateDraft(const Draft &draft)
{
    const auto at = drafts_.indexOf(draft.id);
    if (!at)
        return false;
    const Draft &old = drafts_[*at];
    if (old == draft)
        return true;
    const std::size_t stored = drafts_.fileBytesAt(*at);
    // Prefers the size recorded when the draft entered the list, measuring only when none was
    // recorded; e.g. total 1000, old 200, new 350 gives sum 1150.
    const std::size_t oldBytes = std::min(stored != SharedDrafts::unmeasured ? stored : DraftSize::of(old), draftBytes_);
    const std::size_t newBytes = DraftSize::of(draft);
    const std::size_t sum = draftBytes_ - oldBytes + newBytes;
    if (const auto refused = DraftSize::refusal(fileBytes(), DraftSize::file(drafts_.size(), sum))) {
        flash(*refused, false);
        return false;
    }
    draftBytes_ = sum;
    // The new size is stored with the draft, so a later update or erase reuses it instead of
    // measuring again.
    drafts_.replace(*at, draft, newBytes);
    changed();
    emit draftChanged(draft.id);
    emit draftsChanged();
    return true;
}

// Does not call changed(): every caller has already counted its change.
void Composer::listChanged()
{
    emit draftsChanged();
    save();
}

bool Composer::append(Draft draft, std::optional<std::string> *refusal)
{
    const std::size_t bytes = DraftSize::of(draft);
    // The draft is measured once here; push_back stores that measurement with it.
    if (auto refused = DraftSize::refusal(fileBytes(), DraftSize::file(drafts_.size() + 1, draftBytes_ + bytes))) {
        flash(*refused, false);
        if (refusal)
            *refusal = std::move(refused);
        return false;
    }
    draftBytes_ += bytes;
    drafts_.push_back(std::move(draft), bytes);
    changed();
    return true;
}

bool Composer::newDraft(std::optional<Draft> draft)
{
    Draft d = draft ? std::move(*draft) : Draft::blank(target_);
    // A given draft is moved to the current target, whatever target it had.
    d.target = target_;
    // The count is taken before the append, so with two drafts of the target already the new one
    // is named with the title followed by " 3".
    if (d.name.empty())
        d.name = std::string(target_.title()) + " "
                 + std::to_string(std::count_if(drafts_.begin(), drafts_.end(),
                                                [this](const Draft &e) { return e.target == target_; })
                                  + 1);
    // The id is copied out because append takes the draft by move.
    const QUuid id = d.id;
    if (!append(std::move(d)))
        return false;
    setSelectedID(id);
    listChanged();
    return true;
}

std::vector<std::optional<std::string>> Composer::addDrafts(std::vector<Draft> drafts, bool showLast)
{
    std::vector<std::optional<std::string>> refusals;
    refusals.reserve(drafts.size());
    std::optional<std::pair<QUuid, Target>> last;
    for (Draft &draft : drafts) {
        // One entry per input draft, in order; a refusal leaves its entry set and the loop goes on
        // with the next draft.
        std::optional<std::string> &refused = refusals.emplace_back();
        const std::pair<QUuid, Target> added{draft.id, draft.target};
        if (append(std::move(draft), &refused))
            last = added;
    }
    // With nothing accepted there is no signal and no save.
    if (!last)
        return refusals;
    if (showLast) {
        // The target is set before the selection, since selected() only returns a draft of the
        // current target.
        setTarget(last->second);
        setSelectedID(last->first);
    }
    listChanged();
    return refusals;
}

bool Composer::addDraft(Draft draft)
{
    std::vector<Draft> one;
    one.push_back(std::move(draft));
    // An empty optional in the only entry means the draft was accepted.
    return !addDrafts(std::move(one)).front();
}

void Composer::deleteDraft(const QUuid &named)
{
    const QUuid id = named; // `named` may be the id of a draft about to go
    deleteDrafts({id});
}

void Composer::deleteDrafts(const std::vector<QUuid> &ids)
{
    for (const QUuid &id : ids)
        erase(id);
    // The selection only moves when it was among the removed ids; forTarget's front is the current
    // target's newest draft.
    if (selectedID_ && std::find(ids.begin(), ids.end(), *selectedID_) != ids.end()) {
        const std::vector<Draft> remaining = forTarget();
        setSelectedID(remaining.empty() ? std::nullopt : std::optional<QUuid>(remaining.front().id));
    }
    listChanged();
}

std::size_t Composer::erase(const QUuid &id)
{
    const auto first = drafts_.indexOf(id);
    const std::size_t firstBytes = first ? drafts_.fileBytesAt(*first) : SharedDrafts::unmeasured;
    std::size_t removedBytes = 0;
    const std::size_t removed = drafts_.eraseIf([&](const Draft &d) {
        if (d.id != id)
            return false;
        // The first one was measured when it came; ids repeat only in odd files.
        const bool known = removedBytes == 0 && firstBytes != SharedDrafts::unmeasured;
        // Only the first match uses the recorded size; every later duplicate is measured again.
        removedBytes += known ? firstBytes : DraftSize::of(d);
        return true;
    });
    if (removed > 0) {
        draftBytes_ -= std::min(removedBytes, draftBytes_);
        changed();
    }
    return removed;
}


bool Composer::duplicate(const Draft &draft)
{
    Draft copy = draft;
    // A fresh id keeps the copy apart from the original in indexOf and erase.
    copy.id = QUuid::createUuid();
    copy.name += " のコピー";
    // Stamping it now puts the copy first in forTarget.
    copy.updated = momentNow();
    const QUuid id = copy.id;
    if (!append(std::move(copy)))
        return false;
    setSelectedID(id);
    listChanged();
    return true;
}

void Composer::flash(const std::string &text, bool ok)
{
    setStatus(text);
    setDone(ok);
    setBusy(false);
    later_(flashTime, [this, text] {
        // Comparing the text clears the line only if no newer report replaced it; with no failing
        // save, setStatus(nullopt) empties the line.
        if (status_ == text) {
            setStatus(saveProblem_); // a failing save is told for as long as it fails
            setDone(false);
        }
    });
}
