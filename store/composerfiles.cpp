// The store's folders, its start-up and saving.

#include "store/composer.h"

#include "store/draftsize.h"
#include "store/settings.h"
#include "store/userfolders.h"
#include "store/writerthread.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <system_error>

Composer::Places Composer::Places::fromEnvironment()
{
    return Places{UserFolders::composer(), Settings::defaultFile()};
}

namespace {

// The files of the shared store, when they are read ahead of its making.
struct ReadAhead {
    bool storeMade = false;
    std::optional<Composer::Places> places;
    std::future<Composer::Read> read;
};

ReadAhead &sharedRead()
{
    static ReadAhead ahead;
    return ahead;
}

} // namespace

Composer &Composer::shared()
{
    static Composer *const store = [] {
        ReadAhead &ahead = sharedRead();
        ahead.storeMade = true;
        auto *made = new Composer(ahead.places.value_or(Places::fromEnvironment()), std::move(ahead.read));
        made->setSaving(Saving::onWriterThread);
        return made;
    }();
    return *store;
}

void Composer::readAhead()
{
    ReadAhead &ahead = sharedRead();
    if (ahead.storeMade || ahead.places)
        return;
    ahead.places = Places::fromEnvironment();
    try {
        ahead.read = std::async(std::launch::async, [places = *ahead.places] { return Read::of(places); });
    } catch (const std::system_error &) {
        // No thread to be had: the store reads its files as it is made.
    }
}

Composer::Read Composer::Read::of(const Places &places)
{
    Read read;
    read.files = std::make_unique<DraftsFolder>(places.folder, places.unixSeconds);
    read.loaded = read.files->load();
    read.target = Settings::load(places.settingsFile).target;
    return read;
}

void Composer::startUp(Read read)
{
    files_ = std::move(read.files);
    draftBytes_ = DraftSize::drafts(read.loaded.drafts.size(), read.loaded.fileBytes);
    drafts_ = SharedDrafts(std::move(read.loaded.drafts));
    target_ = read.target;
    if (read.loaded.problem)
        flash(*read.loaded.problem, false);
}

std::size_t Composer::fileBytes() const { return DraftSize::file(drafts_.size(), draftBytes_); }

void Composer::setSaving(Saving saving)
{
    if (saving == saving_ || (saving == Saving::onWriterThread && quit_))
        return;
    if (saving == Saving::atOnce) {
        waitSaved();
        writer_.reset();
    } else {
        writer_ = std::make_unique<WriterThread>();
        // The first save would encode every draft, which the first edit after
        // the start would wait for: the idle writer encodes them now.
        if (persist_) {
            writer_->submit([this, snapshot = drafts_.snapshot()]() -> WriterThread::Report {
                files_->encode(snapshot);
                return {};
            });
        }
        // exec() returns once this is heard: no event loop would take a report
        // any more, and the process may end before a save still on its way.
        if (QCoreApplication *app = QCoreApplication::instance(); app && !waitsForQuit_) {
            waitsForQuit_ = true;
            connect(app, &QCoreApplication::aboutToQuit, this, [this] {
                setSaving(Saving::atOnce);
                quit_ = true;
            });
        }
    }
    saving_ = saving;
}

void Composer::save()
{
    if (!persist_)
        return;
    if (submitted_ > 0 && changes_ == savedChanges_ && !saveProblem_)
        return; // nothing new since the last save, which did not fail
    savedChanges_ = changes_;
    const std::uint64_t generation = ++submitted_;
    const std::size_t count = drafts_.size();
    const std::size_t draftBytes = draftBytes_;
    // Everything the write needs, as it is now; the folder is the writer's alone from here.
    auto write = [this, snapshot = drafts_.snapshot(), target = target_, settings = places_.settingsFile] {
        DraftsFolder::Saved outcome = files_->save(snapshot);
        // A second synced write for an unchanged target would only delay the next save.
        if (writtenTarget_ != target)
            writtenTarget_ = Settings{target}.save(settings) ? std::optional<Target>(target) : std::nullopt;
        return outcome;
    };
    if (saving_ == Saving::atOnce) {
        saved(generation, write(), count, draftBytes);
        return;
    }
    writer_->submit([this, write = std::move(write), generation, count, draftBytes]() -> WriterThread::Report {
        DraftsFolder::Saved outcome = write();
        return [this, outcome = std::move(outcome), generation, count, draftBytes] {
            saved(generation, outcome, count, draftBytes);
        };
    });
}

void Composer::saved(std::uint64_t generation, const DraftsFolder::Saved &outcome, std::size_t count,
                     std::size_t draftBytes)
{
    written_ = std::max(written_, generation);
    if (outcome.fileBytes) {
        // The measured sizes drift from the file (a hand-written file, migrated
        // rules): the save knows the exact size of what it wrote.
        const std::size_t exact = DraftSize::drafts(count, *outcome.fileBytes);
        draftBytes_ = exact >= draftBytes ? draftBytes_ + (exact - draftBytes)
                                          : draftBytes_ - std::min(draftBytes_, draftBytes - exact);
    }
    showSaveProblem(outcome.problem);
    if (outcome.notice)
        flash(*outcome.notice, false);
    // A later save on its way writes these changes too: its outcome is theirs.
    if (outcome.problem && written_ < submitted_)
        return;
    std::vector<Waiter> due;
    const auto firstLater = std::stable_partition(waiters_.begin(), waiters_.end(),
                                                  [&](const Waiter &w) { return w.generation <= written_; });
    due.assign(std::make_move_iterator(waiters_.begin()), std::make_move_iterator(firstLater));
    waiters_.erase(waiters_.begin(), firstLater);
    for (const Waiter &waiter : due)
        waiter.done(outcome.problem);
}

void Composer::showSaveProblem(std::optional<std::string> problem)
{
    if (problem == saveProblem_)
        return;
    const bool shown = saveProblem_ && status_ == saveProblem_;
    saveProblem_ = std::move(problem);
    if (saveProblem_) {
        setStatus(saveProblem_);
        setDone(false);
        setBusy(false);
    } else if (shown) {
        setStatus(std::nullopt);
        setDone(false);
    }
}

void Composer::whenSaved(std::function<void(const std::optional<std::string> &problem)> done)
{
    if (!persist_) {
        done(std::nullopt);
        return;
    }
    if (changes_ != savedChanges_)
        save();
    if (written_ >= submitted_) {
        done(saveProblem_);
        return;
    }
    waiters_.push_back({submitted_, std::move(done)});
}

void Composer::lookAtFile()
{
    // The folder is the writer's while a save is on its way, and that save looks itself.
    if (!persist_ || changes_ != savedChanges_ || written_ < submitted_ || (writer_ && writer_->busy()))
        return;
    if (!files_->replacedHere())
        return;
    DraftsFolder::Loaded loaded = files_->load();
    if (!loaded.read) {
        // Ours are the only drafts there are now; the other file was copied aside as it was read.
        changed();
        save();
        if (loaded.problem)
            flash(*loaded.problem, false);
        return;
    }
    // What the file holds is no change to save.
    const bool differ = !(drafts_ == loaded.drafts);
    draftBytes_ = DraftSize::drafts(loaded.drafts.size(), loaded.fileBytes);
    drafts_ = SharedDrafts(std::move(loaded.drafts));
    if (differ)
        emit draftsChanged();
    if (selectedID_ && !drafts_.indexOf(*selectedID_)) {
        const std::vector<Draft> list = forTarget();
        setSelectedID(list.empty() ? std::nullopt : std::optional<QUuid>(list.front().id));
    }
    if (loaded.problem)
        flash(*loaded.problem, false);
    else
        flash("drafts.json がほかのプログラムに置き換えられたので、その下書きを読み直しました", true);
}

void Composer::waitSaved()
{
    if (writer_)
        writer_->wait();
}
