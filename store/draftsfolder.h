#pragma once
// The drafts file "drafts.json" and the copies kept beside it.
//
// Nothing the user had is replaced without a copy: a file that cannot be read
// is copied aside as "drafts.unreadable-<unix seconds>.json" when it is found
// (unless an identical copy is there already); a file whose reading dropped
// something (a list emptied for one bad element, a value of the wrong type,
// an unknown key) is copied aside as "drafts.partly-read-<unix seconds>.json"
// before the first save replaces it; old v1 rules are kept once in
// "drafts.v1.backup.json" before they are turned into v2 rules. While a
// needed copy cannot be made, saving leaves the drafts file alone and says
// why; it tries the copy again on every save.
//
// Nothing is written outside the folder through a link: when "drafts.json"
// is a symbolic link, saving follows it only to the very file that was read
// as the drafts file at start-up; any other link (one whose target did not
// read, or that was changed since) is replaced by a file of our own, its
// target untouched, and the save says so. Such a target is not copied aside
// either: it is never written.
//
// Nothing is written that cannot be read back: a text over maxReadBytes is
// never written, and the store refuses changes that would take the file past
// maxChangeBytes (a file between the two still reads and saves).
//
// After start-up (load), saving may run on another thread than the one that
// made the folder; one thread at a time.

#include "model/draft.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class DraftSnapshot;

class DraftsFolder {
public:
    //! The largest drafts file that is read (and so the largest ever written).
    static constexpr std::size_t maxReadBytes = 64u * 1024 * 1024;
    //! The size past which the store takes no change that makes the file larger.
    static constexpr std::size_t maxChangeBytes = 60u * 1024 * 1024;

    //! `folder` holds the drafts file; it is made when missing.
    explicit DraftsFolder(QString folder);

    QString folder() const { return folder_; }
    QString draftsPath() const;

    struct Loaded {
        std::vector<Draft> drafts;            //!< empty when the file is missing or unreadable
        std::optional<std::string> problem;   //!< what to report, when something went wrong
        std::size_t fileBytes = 0;            //!< the size of the file as read (0 when none was read)
    };

    //! Reads the drafts file at start-up, copies an unreadable one aside, keeps
    //! the v1 backup and turns v1 rules into v2 rules (which reaches the disk
    //! with the next save).
    Loaded load();

    struct Saved {
        //! Why the drafts file was left as it was ("保存できません: ..."), or nothing.
        std::optional<std::string> problem;
        //! What the user should hear though the save went well (a link replaced).
        std::optional<std::string> notice;
        //! The size of the drafts text (written or not); nothing when it could not be made.
        std::optional<std::size_t> fileBytes;
    };

    //! Writes the drafts atomically.
    Saved save(const DraftSnapshot &drafts);

private:
    // A copy of the file as read that must exist before the file is replaced.
    struct PendingCopy {
        QString name;       //!< fixed name, or prefix when `stamped`
        bool stamped;       //!< the name takes the Unix seconds and ".json"
        std::optional<std::string> bytes; //!< the file as read; nothing when it could not be read
    };

    //! Nothing when the copy exists now; otherwise the report of why it does not.
    std::optional<std::string> makeCopy(const PendingCopy &copy) const;
    bool identicalCopyExists(const PendingCopy &copy) const;
    bool ensureFolder() const;

    QString folder_;
    std::optional<PendingCopy> pending_;
    //! The file a link at "drafts.json" led to when it read as the drafts file.
    std::optional<std::string> linkedFile_;
};
