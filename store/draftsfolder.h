#pragma once
// The drafts file "drafts.json" and the copies kept beside it.
//
// Nothing the user had is replaced without a copy: a file that cannot be read
// is copied aside as "drafts.unreadable-<unix seconds>.json" when it is found;
// a file whose reading dropped something (a list emptied for one bad element,
// a value of the wrong type, an unknown key) is copied aside as
// "drafts.partly-read-<unix seconds>.json" before the first save replaces it;
// old v1 rules are kept once in "drafts.v1.backup.json" before they are
// turned into v2 rules. While a needed copy cannot be made, saving leaves the
// drafts file alone and says why; it tries the copy again on every save.

#include "model/draft.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class DraftsFolder {
public:
    //! `folder` holds the drafts file; it is made when missing.
    explicit DraftsFolder(QString folder);

    QString folder() const { return folder_; }
    QString draftsPath() const;

    struct Loaded {
        std::vector<Draft> drafts;            //!< empty when the file is missing or unreadable
        std::optional<std::string> problem;   //!< what to report, when something went wrong
    };

    //! Reads the drafts file at start-up, copies an unreadable one aside, keeps
    //! the v1 backup and turns v1 rules into v2 rules (which reaches the disk
    //! with the next save).
    Loaded load();

    //! Writes the drafts atomically. Nothing on success; otherwise the report
    //! of why the drafts file was left as it was.
    std::optional<std::string> save(const std::vector<Draft> &drafts);

private:
    // A copy of the file as read that must exist before the file is replaced.
    struct PendingCopy {
        QString name;       //!< fixed name, or prefix when `stamped`
        bool stamped;       //!< the name takes the Unix seconds and ".json"
        std::optional<std::string> bytes; //!< the file as read; nothing when it could not be read
        std::string failure; //!< the report while the copy cannot be made
    };

    bool makeCopy(const PendingCopy &copy) const;
    bool ensureFolder() const;

    QString folder_;
    std::optional<PendingCopy> pending_;
};
