#include "store/composer.h"

#include <QTimer>

#include <algorithm>

namespace {

// Stores `value` and tells `notify` only when it differs from what was there.
template <typename Value, typename Notify>
void assign(Value &field, Value value, Notify notify)
{
    if (field == value)
        return;
    field = std::move(value);
    notify();
}

} // namespace

Composer::Composer(Places places, Later later, QObject *parent)
    : QObject(parent), places_(std::move(places)), later_(std::move(later)), files_(places_.folder)
{
    if (!later_) {
        later_ = [this](std::chrono::milliseconds delay, std::function<void()> step) {
            QTimer::singleShot(delay, this, std::move(step));
        };
    }
    startUp();
}

void Composer::setDrafts(std::vector<Draft> drafts)
{
    assign(drafts_, std::move(drafts), [this] { emit draftsChanged(); });
}

void Composer::setSelectedID(std::optional<QUuid> id)
{
    assign(selectedID_, id, [this] { emit selectedIDChanged(); });
}

void Composer::setTarget(Target target)
{
    assign(target_, target, [this] { emit targetChanged(target_); });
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
    std::stable_sort(list.begin(), list.end(),
                     [](const Draft &a, const Draft &b) { return a.updated > b.updated; });
    return list;
}

const Draft *Composer::selected() const
{
    if (!selectedID_)
        return nullptr;
    const auto it = std::find_if(drafts_.begin(), drafts_.end(), [this](const Draft &d) {
        return d.id == *selectedID_ && d.target == target_;
    });
    return it == drafts_.end() ? nullptr : &*it;
}

void Composer::updateDraft(const Draft &draft)
{
    const auto it = std::find_if(drafts_.begin(), drafts_.end(),
                                 [&](const Draft &d) { return d.id == draft.id; });
    if (it == drafts_.end() || *it == draft)
        return;
    *it = draft;
    emit draftChanged(draft.id);
    emit draftsChanged();
}

void Composer::setSaveRequest(std::function<void()> request) { saveRequest_ = std::move(request); }

void Composer::listChanged()
{
    emit draftsChanged();
    if (saveRequest_)
        saveRequest_();
    else
        save();
}

void Composer::newDraft(std::optional<Draft> draft)
{
    Draft d = draft ? std::move(*draft) : Draft::blank(target_);
    d.target = target_;
    if (d.name.empty())
        d.name = std::string(target_.title()) + " " + std::to_string(forTarget().size() + 1);
    const QUuid id = d.id;
    drafts_.push_back(std::move(d));
    setSelectedID(id);
    listChanged();
}

void Composer::addDrafts(std::vector<Draft> drafts)
{
    if (drafts.empty())
        return;
    const QUuid id = drafts.back().id;
    drafts_.insert(drafts_.end(), std::make_move_iterator(drafts.begin()), std::make_move_iterator(drafts.end()));
    setSelectedID(id);
    listChanged();
}

void Composer::deleteDraft(const QUuid &id)
{
    std::erase_if(drafts_, [&](const Draft &d) { return d.id == id; });
    if (selectedID_ == id) {
        const std::vector<Draft> remaining = forTarget();
        setSelectedID(remaining.empty() ? std::nullopt : std::optional<QUuid>(remaining.front().id));
    }
    listChanged();
}

void Composer::duplicate(const Draft &draft)
{
    Draft copy = draft;
    copy.id = QUuid::createUuid();
    copy.name += " のコピー";
    copy.updated = momentNow();
    const QUuid id = copy.id;
    drafts_.push_back(std::move(copy));
    setSelectedID(id);
    listChanged();
}

void Composer::flash(const std::string &text, bool ok)
{
    setStatus(text);
    setDone(ok);
    setBusy(false);
    later_(flashTime, [this, text] {
        if (status_ == text) {
            setStatus(std::nullopt);
            setDone(false);
        }
    });
}
