#pragma once
// The single observable store of the application: all drafts of all targets,
// the selection, the current target and the transient status line. Every
// operation that changes the list saves the drafts file itself; the window
// saves after every other change. A save writes at once on the calling
// thread, or (setSaving) hands a snapshot of the drafts to the store's one
// writer thread, which costs the caller next to nothing. Observers connect
// to the change signals, which fire only when a value really changed.
// Its deliveries and its script drafting are services of their own, reached
// through it (bundle(), handOvers(), publishing(), scripts()); the draft check
// needs no store (StoreCheck). Used on the main thread only.

#include "model/draft.h"
#include "store/draftsfolder.h"
#include "store/platform.h"
#include "store/shareddrafts.h"
#include "store/writerthread.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BundleService;
class HandOverService;
class PublishService;
class ScriptService;

class Composer : public QObject {
    Q_OBJECT

public:
    //! Where a store keeps its files.
    struct Places {
        QString folder;       //!< the drafts file and the copies beside it
        QString settingsFile; //!< the user default "target"
        DraftsFolder::Clock unixSeconds = {}; //!< names the copies kept beside the drafts file; the system clock when empty
        //! The real places: UserFolders::composer() and Settings::defaultFile().
        static Places fromEnvironment();
    };

    //! Runs `step` once after `delay` on the main thread; the store's timers go through it.
    using Later = std::function<void(std::chrono::milliseconds delay, std::function<void()> step)>;

    //! How long a report stays on the status line.
    static constexpr std::chrono::milliseconds flashTime{2400};

    //! What a store reads as it is made: the drafts file, through the folder
    //! that saves it from then on, and the user default "target".
    struct Read {
        std::unique_ptr<DraftsFolder> files;
        DraftsFolder::Loaded loaded;
        Target target = Target::shoe;
        //! Reads the files of a store over `places`; on any thread.
        static Read of(const Places &places);
    };

    //! A store over the given places; creation reads the drafts file and the
    //! user default. Without `later`, delayed steps run on Qt timers.
    explicit Composer(Places places, Later later = {}, QObject *parent = nullptr);
    //! A store over what `read` gives (Read::of its places, under way on
    //! another thread or done): creation waits for it, so nothing reaches a
    //! store whose files are half read. Without a read it reads them itself.
    Composer(Places places, std::future<Read> read, Later later = {}, QObject *parent = nullptr);

    ~Composer() override;

    //! The application's one store over the real places, made on first use;
    //! it saves on its writer thread. Only the process entry asks for it and
    //! hands it to whatever needs it.
    static Composer &shared();
    //! Starts reading the files of shared() on a thread of its own, so that
    //! its making finds them read (or waits for the rest); once, and only
    //! before it is made. Only the drafts' writer (the process that holds
    //! the writer lock) may call it.
    static void readAhead();

    const Places &places() const { return places_; }

    // Observed properties.
    const SharedDrafts &drafts() const { return drafts_; }
    void setDrafts(std::vector<Draft> drafts);
    const std::optional<QUuid> &selectedID() const { return selectedID_; }
    void setSelectedID(std::optional<QUuid> id);
    Target target() const { return target_; }
    void setTarget(Target target);
    const std::optional<std::string> &status() const { return status_; }
    void setStatus(std::optional<std::string> status);
    bool busy() const { return busy_; }
    void setBusy(bool busy);
    bool done() const { return done_; }
    void setDone(bool done);
    //! While false, save() writes nothing.
    bool persist() const { return persist_; }
    void setPersist(bool persist);

    //! The drafts of the current target, newest `updated` first, ties in list order.
    std::vector<Draft> forTarget() const;
    //! The first draft whose id is the selection and whose target is the
    //! current one; nothing when the selection names a draft of another target.
    const Draft *selected() const;
    //! The first draft with `id`, or null (constant time).
    const Draft *find(const QUuid &id) const { return drafts_.find(id); }
    //! Writes `draft` over the draft with its id (an editor's change); no
    //! change, no notification. A change emits draftChanged(id), then
    //! draftsChanged. False when the draft is gone or the change is refused
    //! (it would take the drafts file past its size, see tooLarge).
    bool updateDraft(const Draft &draft);

    // Saving ---------------------------------------------------------------
    // A save writes the drafts file and the user default "target". A save
    // that fails shows "保存できません: <reason>" on the status line for as
    // long as saves fail (another report may show meanwhile; the failure
    // comes back after it); the next save tries again, and one that succeeds
    // clears it. The list refuses a change that would make the drafts file
    // larger than DraftsFolder::maxChangeBytes, with a report, changing nothing.

    enum class Saving {
        atOnce,         //!< save() writes before it returns (the headless users)
        onWriterThread, //!< save() hands a snapshot to the writer thread (the window, the bus service)
    };
    //! Switching to atOnce waits for what the writer thread has. On the
    //! writer thread, the store waits for it when the application quits, and
    //! saves at once from then on (asking for the writer thread again then
    //! changes nothing).
    void setSaving(Saving saving);
    Saving saving() const { return saving_; }

    //! Saves the drafts and the target when they changed since the last save
    //! or the last save failed (or nothing was saved yet).
    void save();
    //! Runs `done` on this thread once every change made so far is on disk
    //! (with nothing), or failed to be (with the report of why). A save that
    //! fails while a later one is on its way tells nobody yet: the later one
    //! carries the same changes, and its outcome is theirs.
    void whenSaved(std::function<void(const std::optional<std::string> &problem)> done);
    //! Waits until what the writer thread has is on disk, and takes its reports.
    void waitSaved();
    //! Looks whether another program put a drafts file in place (a backup
    //! put back, a sync tool's copy). With no change waiting to be saved, its
    //! drafts are taken as at start-up (the selection stays when its draft
    //! is there); a file that does not read as drafts is kept aside, and
    //! the list in hand saved. A change waiting is saved as usual, and that
    //! save keeps the other file beside it.
    void lookAtFile();
    //! The report of the failing saves, while they fail.
    const std::optional<std::string> &saveProblem() const { return saveProblem_; }

    //! The report when the drafts file would grow past its size with
    //! `added` in place of `replaced` (null: nothing replaced); nothing when it fits.
    std::optional<std::string> tooLarge(const Draft &added, const Draft *replaced = nullptr) const;

    //! Adds `draft` (or the current target's blank draft) to the current
    //! target, names it when unnamed, selects it and saves. False when refused (tooLarge).
    bool newDraft(std::optional<Draft> draft = std::nullopt);
    //! Adds `drafts` as they are (each keeps its own target and id), in
    //! order: imports, kept before the window may show them, which may come
    //! in bursts. One change of the list, saved once. With `showLast`, the
    //! last draft added is shown before that save (the store switches to its
    //! target and selects it, so that the save writes the target too);
    //! otherwise nothing is selected. For each draft, nothing, or why it was
    //! refused (tooLarge), which changes nothing of it.
    std::vector<std::optional<std::string>> addDrafts(std::vector<Draft> drafts, bool showLast = false);
    //! addDrafts() of one draft; false when refused.
    bool addDraft(Draft draft);
    //! Removes every draft with `id`; a removed selection moves to the
    //! current target's newest draft. Saves.
    void deleteDraft(const QUuid &id);
    //! deleteDraft() of each of `ids`, as one change of the list, saved once.
    void deleteDrafts(const std::vector<QUuid> &ids);
    //! Adds a copy of `draft` under a new id and name " のコピー", stamped
    //! now, selects it and saves. False when refused.
    bool duplicate(const Draft &draft);
    //! Shows `text` as a report on the status line; it clears after flashTime
    //! unless another report replaced it (a failing save's report then comes back).
    void flash(const std::string &text, bool ok);

    // Services -------------------------------------------------------------
    // The store's deliveries and its script drafting, each in its own class;
    // each delivery ends with a report on the status line.

    //! The desktop services deliveries go through; tests put fakes here.
    Platform platform;

    BundleService &bundle() { return *bundle_; }
    HandOverService &handOvers() { return *handOvers_; }
    PublishService &publishing() { return *publishing_; }
    ScriptService &scripts() { return *scripts_; }

signals:
    void draftsChanged();
    //! One draft changed in place through updateDraft (its row keeps its
    //! identity); draftsChanged follows at once, so observers that follow
    //! single drafts may skip that one.
    void draftChanged(const QUuid &id);
    void selectedIDChanged();
    void targetChanged(Target target);
    void statusChanged();
    void busyChanged(bool busy);
    void doneChanged(bool done);
    void persistChanged(bool persist);

private:
    void startUp(Read read);
    //! A change of the drafts or the target that the next save must write.
    void changed() { ++changes_; }
    void listChanged();
    //! Appends a measured draft; false (with the report, flashed and put in
    //! `refusal` when given) when it does not fit.
    bool append(Draft draft, std::optional<std::string> *refusal = nullptr);
    //! Takes every draft with `id` out of the list, telling nobody; how many went.
    std::size_t erase(const QUuid &id);
    //! What save number `generation` found; `draftBytes` was draftBytes_ when it was handed in.
    void saved(std::uint64_t generation, const DraftsFolder::Saved &outcome, std::size_t count, std::size_t draftBytes);
    //! The size of the drafts file the list would write now, as far as known.
    std::size_t fileBytes() const;
    void showSaveProblem(std::optional<std::string> problem);

    Places places_;
    Later later_;
    std::unique_ptr<DraftsFolder> files_; //!< written on the writer thread, once start-up is over
    //! The target the settings file was last written with, as files_ is.
    std::optional<Target> writtenTarget_;

    SharedDrafts drafts_;
    std::optional<QUuid> selectedID_;
    Target target_ = Target::shoe;
    std::optional<std::string> status_;
    bool busy_ = false;
    bool done_ = false;
    bool persist_ = true;

    Saving saving_ = Saving::atOnce;
    std::unique_ptr<WriterThread> writer_;
    bool waitsForQuit_ = false;
    bool quit_ = false; //!< the application has quit: saves are written at once from now on
    std::uint64_t changes_ = 0;       //!< changes made so far
    std::uint64_t savedChanges_ = 0;  //!< the changes the last save handed in had seen
    std::uint64_t submitted_ = 0;     //!< saves handed in
    std::uint64_t written_ = 0;       //!< the last save whose outcome came back
    struct Waiter {
        std::uint64_t generation;
        std::function<void(const std::optional<std::string> &)> done;
    };
    std::vector<Waiter> waiters_;
    std::optional<std::string> saveProblem_;
    //! The drafts' texts in the drafts file, together: measured draft by
    //! draft as they change, made exact again by every save.
    std::size_t draftBytes_ = 0;

    // Made once the store is, gone before it.
    std::unique_ptr<BundleService> bundle_;
    std::unique_ptr<HandOverService> handOvers_;
    std::unique_ptr<PublishService> publishing_;
    std::unique_ptr<ScriptService> scripts_;
};
