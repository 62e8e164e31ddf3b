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
// Nothing another program put in place is replaced unseen: before each save
// the file is looked at (device, inode, size, modification time); when it is
// not the one last read or written, it is copied aside as
// "drafts.other-<unix seconds>.json" before the save replaces it, and the
// save says so. A store with no change waiting rereads it instead (reread).
//
// Nothing is written elsewhere when the folder itself is swapped: the folder
// is held open from the start, and every name is looked up in that very
// folder, wherever its path leads meanwhile. Only a folder that was removed
// is made again at its path.
//
// Nothing is written that cannot be read back: a text over maxReadBytes is
// never written, and the store refuses changes that would take the file past
// maxChangeBytes (a file between the two still reads and saves).
//
// A folder may be made and loaded on one thread and save on another after
// that; one thread at a time.

#include "model/draft.h"
#include "support/safefile.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class DraftSnapshot;

class DraftsFolder {
public:
    //! The largest drafts file that is read (and so the largest ever written).
    static constexpr std::size_t maxReadBytes = 64u * 1024 * 1024;
    //! The size past which the store takes no change that makes the file larger.
    static constexpr std::size_t maxChangeBytes = 60u * 1024 * 1024;

    //! The time, in Unix seconds, that names the copies kept beside the file.
    using Clock = std::function<qint64()>;

    //! `folder` holds the drafts file; it is made when missing. `unixSeconds`
    //! stamps the copies' names; the system clock when empty.
    explicit DraftsFolder(QString folder, Clock unixSeconds = {});
    ~DraftsFolder();
    DraftsFolder(const DraftsFolder &) = delete;
    DraftsFolder &operator=(const DraftsFolder &) = delete;

    QString folder() const { return folder_; }
    QString draftsPath() const;

    struct Loaded {
        std::vector<Draft> drafts;            //!< empty when the file is missing or unreadable
        std::optional<std::string> problem;   //!< what to report, when something went wrong
        std::size_t fileBytes = 0;            //!< the size of the file as read (0 when none was read)
        bool read = false;                    //!< a drafts file was there and read as one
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
    //! Encodes `drafts` for the next save, ahead of it, so that it encodes
    //! only what changes meanwhile. A draft that cannot be written is left
    //! for that save to report.
    void encode(const DraftSnapshot &drafts);

    //! Whether another program put a drafts file in place since the last
    //! load or save (a file that went is not one).
    bool replaced() const;
    //! replaced() by a file of the folder's own (or through the very link
    //! read at start-up): one the store may read as its drafts file. A link
    //! put there since is never followed; the next save replaces it.
    bool replacedHere() const;

private:
    //! The drafts file's identity; nothing when no file is there.
    struct Identity {
        dev_t device;
        ino_t inode;
        off_t size;
        struct timespec modified;
        bool operator==(const Identity &other) const;
    };
    std::optional<Identity> identity() const;
    //! The path through which `name` in the held folder is reached.
    QString at(const QString &name) const;
    //! The path the user knows `name` in the folder by, for the texts.
    QString shown(const QString &name) const;

    // A copy of the file as read that must exist before the file is replaced.
    struct PendingCopy {
        QString name;       //!< fixed name, or prefix when `stamped`
        bool stamped;       //!< the name takes the Unix seconds and ".json"
        std::optional<std::string> bytes; //!< the file as read; nothing when it could not be read
    };

    //! Nothing when the copy exists now (its name in `made`); otherwise the report of why it does not.
    std::optional<std::string> makeCopy(const PendingCopy &copy, QString *made = nullptr);
    //! The name of a copy beside the file that holds the same bytes, if any.
    std::optional<QString> identicalCopy(const PendingCopy &copy) const;
    //! Makes the folder when it is missing and holds it open; false when there is none.
    bool ensureFolder();

    QString folder_;
    Clock unixSeconds_;
    int held_ = -1;   //!< the folder, open from its first making (O_PATH)
    QString base_;    //!< the path that leads into the held folder
    std::optional<Identity> known_; //!< the drafts file as last read or written
    //! The texts of the drafts the last save wrote, by the draft they were
    //! made of (held, so that its address names no other), kept from save to
    //! save: a save encodes only the drafts that changed since and writes the
    //! kept texts as they are, never the whole file's text put together, so
    //! that a change that comes during a write waits little for the next one.
    struct Encoded {
        std::shared_ptr<const Draft> draft;
        std::string text; //!< with the comma that follows it in the list
        std::uint64_t save = 0; //!< the last save that wrote it
    };
    std::unordered_map<const Draft *, Encoded> encoded_;
    std::uint64_t saves_ = 0;
    //! The drafts file's text for `drafts`, as pieces that stay valid until
    //! the next call, and its size in `bytes`; encoded_ keeps the drafts of
    //! `drafts` only.
    SafeFile::Pieces pieces(const DraftSnapshot &drafts, std::size_t &bytes);
    std::optional<PendingCopy> pending_;
    //! The file a link at "drafts.json" led to when it read as the drafts file.
    std::optional<std::string> linkedFile_;
};
