/*
 * Keeps the drafts file in a folder held open by descriptor, loads it with kept copies of
 * unreadable, partly read or v1 content, and saves it from per-draft JSON text cached across
 * saves. load records the file's identity and any link target. save compares against them to
 * choose between following a link, replacing it, or first copying away a file another program put
 * there. A copy that load could not make waits in pending_, and each save makes it first and
 * refuses to write while it fails.
 */
#include "store/draftsfolder.h"

#include "device/rulesv1.h"
#include "model/draftjson.h"
#include "store/shareddrafts.h"
#include "support/fileerror.h"
#include "support/jsonwriter.h"
#include "support/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const QString draftsName = QStringLiteral("drafts.json");
const QString backupName = QStringLiteral("drafts.v1.backup.json");
// Stamped prefixes get unix seconds and ".json" appended in makeCopy; the backup name is used as
// it stands.
const QString unreadablePrefix = QStringLiteral("drafts.unreadable-");
const QString partlyReadPrefix = QStringLiteral("drafts.partly-read-");
const QString otherPrefix = QStringLiteral("drafts.other-");

const char *const unreadableCopyFailed =
    "drafts.json を読めず、控えも作れません。上書きせずにおきます";
const char *const notWritable = "保存できません: 有限でない数があります";
const char *const cannotSave = "保存できません: ";

std::string local(const QString &path) { return QFile::encodeName(path).toStdString(); }

// Whole mebibytes rounded down: 1.5 MiB reads "1 MiB".
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

} // namespace

DraftsFolder::DraftsFolder(QString folder, Clock unixSeconds)
    : folder_(std::move(folder)), unixSeconds_(std::move(unixSeconds)), base_(folder_)
{
    if (!unixSeconds_)
        unixSeconds_ = [] { return QDateTime::currentSecsSinceEpoch(); };
    ensureFolder();
}

DraftsFolder::~DraftsFolder()
{
    if (held_ >= 0)
        ::close(held_);
}

QString DraftsFolder::draftsPath() const { return shown(draftsName); }

// at builds paths on base_, which after ensureFolder is /proc/self/fd/N, so lookups reach the held
// folder even when its path now names something else; shown uses the path, for messages.
QString DraftsFolder::at(const QString &name) const { return base_ + QLatin1Char('/') + name; }

QString DraftsFolder::shown(const QString &name) const { return folder_ + QLatin1Char('/') + name; }

bool DraftsFolder::ensureFolder()
{
    if (held_ >= 0) {
        struct stat info {};
        // A link count above zero means the held folder still exists.
        if (::fstat(held_, &info) == 0 && info.st_nlink > 0)
            return true;
        // Removed: a new folder is made at its path below. One that took its
        // place (a link, another folder) is never written.
        if (QFileInfo::exists(folder_))
            return false;
        ::close(held_);
        held_ = -1;
        base_ = folder_;
    }
    if (!QDir().mkpath(folder_))
        return false;
    // The path as it is now; from here on names are looked up in the held folder.
    held_ = ::open(QFile::encodeName(folder_).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held_ < 0)
        return false;
    base_ = QStringLiteral("/proc/self/fd/") + QString::number(held_);
    return true;
}

bool DraftsFolder::Identity::operator==(const Identity &other) const
{
    // Size and nanosecond mtime take part, so a rewrite in place of the same inode also counts as
    // a replacement.
    return device == other.device && inode == other.inode && size == other.size
           && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::optional<DraftsFolder::Identity> DraftsFolder::identity() const
{
    struct stat info {};
    if (::stat(local(at(draftsName)).c_str(), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool DraftsFolder::replaced() const
{
    const std::optional<Identity> now = identity();
    // With no file there is no replacement; with no known identity, any file that exists counts as
    // one.
    return now && (!known_ || !(*now == *known_));
}

bool DraftsFolder::replacedHere() const
{
    if (!replaced())
        return false;
    const std::string path = local(at(draftsName));
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0 || !S_ISLNK(found.st_mode))
        return true;
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    // A link counts as replaced here only when it still resolves to the file that load read
    // through it.
    return !error && linkedFile_ && target.string() == *linkedFile_;
}

std::optional<QString> DraftsFolder::identicalCopy(const PendingCopy &copy) const
{
    const QStringList names = QDir(base_).entryList({copy.name + QStringLiteral("*.json")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = at(name);
        // The size is compared first, so a candidate of the wrong length is never read.
        if (copy.bytes) {
            if (QFileInfo(path).size() == static_cast<qint64>(copy.bytes->size())
                && SafeFile::read(local(path), copy.bytes->size()) == copy.bytes)
                return name;
        } else if (SafeFile::sameBytes(local(at(draftsName)), local(path))) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<std::string> DraftsFolder::makeCopy(const PendingCopy &copy, QString *made)
{
    // With the clock at 1234, prefix "drafts.other-" gives "drafts.other-1234.json".
    const QString name = copy.stamped
        ? copy.name + QString::number(unixSeconds_()) + QStringLiteral(".json")
        : copy.name;
    std::optional<int> error;
    if (!ensureFolder()) {
        error = ENOENT;
    } else if (const std::optional<QString> kept = copy.stamped ? identicalCopy(copy) : std::nullopt) {
        if (made)
            *made = *kept; // kept once already (another start, or the same second)
        return std::nullopt;
    } else {
        error = copy.bytes ? SafeFile::writeNewFile(local(at(name)), *copy.bytes)
                           : SafeFile::copyToNewFile(local(at(draftsName)), local(at(name)));
    }
    // nullopt means the copy exists; otherwise the error text is returned.
    if (!error) {
        if (made)
            *made = name;
        return std::nullopt;
    }
    return cannotSave + std::string("drafts.json の控え ")
           + FileError::text(FileError::Action::create, local(shown(name)), *error);
}

DraftsFolder::Loaded DraftsFolder::load()
{
    Loaded loaded;
    pending_.reset();
    linkedFile_.reset();
    ensureFolder();
    const std::string path = local(at(draftsName));
    const std::string named = local(draftsPath());
    // The identity is taken before reading, so a later replaced() compares against the file as it
    // was found.
    known_ = identity();
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0)
        return loaded; // first start
    // The file is read in pieces, straight into drafts; its bytes are read
    // whole only when a copy of them must be kept beside it.
    std::optional<SafeFile::Reader> reader = SafeFile::Reader::open(path, maxReadBytes);
    std::optional<DraftJson::FileContent> content;
    if (reader)
        content = DraftJson::readFile([&reader](char *buffer, size_t capacity) { return reader->read(buffer, capacity); },
                                      reader->size());
    const auto bytes = [&reader]() { return reader ? reader->all() : std::nullopt; };

    if (!content) {
        // An unreadable link: nothing is copied and read stays false.
        if (S_ISLNK(found.st_mode))
            return loaded; // its target is never written, so nothing of it needs keeping
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            // Nothing to copy; saving refuses to replace it and says why.
            loaded.problem = FileError::text(FileError::Action::read, named,
                                             S_ISDIR(info.st_mode) ? EISDIR : FileError::notRegularFile);
            return loaded;
        }
        // An unreadable regular file gets a stamped copy of its bytes; if that fails, the copy
        // waits in pending_ for the next save, which will not write until it succeeds.
        PendingCopy copy{unreadablePrefix, true, bytes()};
        if (makeCopy(copy)) {
            loaded.problem = unreadableCopyFailed;
            pending_ = std::move(copy);
        }
        return loaded;
    }
    if (S_ISLNK(found.st_mode)) {
        std::error_code error;
        const fs::path target = fs::canonical(path, error);
        if (!error)
            linkedFile_ = target.string();
    }
    // The reader exists here, since content was read through it.
    loaded.fileBytes = static_cast<std::size_t>(reader->size());
    loaded.read = true;

    const bool hasV1 = std::any_of(content->drafts.begin(), content->drafts.end(),
                                   [](const Draft &d) { return !d.rules.empty(); });
    bool keptAsRead = false;
    // The v1 backup is written once: an existing backup file is never overwritten.
    if (hasV1 && !QFile::exists(at(backupName))) {
        PendingCopy backup{backupName, false, bytes()};
        keptAsRead = !makeCopy(backup);
        if (!keptAsRead)
            pending_ = std::move(backup); // the v1 rules would be lost without it
    }
    for (Draft &draft : content->drafts) {
        if (draft.rules.empty())
            continue;
        // Rules that are already v2 win over the conversion, and v1 rules are cleared either way,
        // so the next save writes none.
        if (draft.rules2.empty())
            draft.rules2 = RulesV1::toV2(draft.rules);
        draft.rules.clear();
    }
    // Lost data is kept as a partly-read copy at the next save, unless the backup already holds
    // these bytes or another copy is pending.
    if (content->lostData && !keptAsRead && !pending_)
        pending_ = PendingCopy{partlyReadPrefix, true, bytes()};
    loaded.drafts = std::move(content->drafts);
    return loaded;
}

SafeFile::Pieces DraftsFolder::pieces(const DraftSnapshot &drafts, std::size_t &bytes)
{
    const std::uint64_t save = ++saves_;
    std::size_t kept = 0; // the entries of encoded_ this save writes
    SafeFile::Pieces pieces;
    pieces.reserve(drafts.size() + 2);
    pieces.push_back("[");
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        const std::shared_ptr<const Draft> &draft = drafts.held(i);
        // Keyed by Draft pointer; Encoded holds the shared_ptr, so the address cannot be reused
        // for another draft while the entry lives.
        auto known = encoded_.find(draft.get());
        if (known == encoded_.end())
            known = encoded_.emplace(draft.get(), Encoded{draft, DraftJson::writeElement(*draft) + ',', 0}).first;
        // A draft that appears twice in the snapshot is counted once, which keeps kept comparable
        // with encoded_.size().
        if (known->second.save != save) {
            known->second.save = save;
            ++kept;
        }
        pieces.push_back(known->second.text);
    }
    // Only the view is shortened, not the cached text. For example, "{a}," and "{b}," give "[",
    // "{a},", "{b}", "]".
    if (pieces.size() > 1)
        pieces.back().remove_suffix(1); // the last draft's comma
    pieces.push_back("]");
    // The sweep runs only when some cached entries were not used by this save.
    if (kept < encoded_.size()) // what went from the list goes from here too
        std::erase_if(encoded_, [save](const auto &entry) { return entry.second.save != save; });
    bytes = 0;
    for (const std::string_view piece : pieces)
        bytes += piece.size();
    return pieces;
}

void DraftsFolder::encode(const DraftSnapshot &drafts)
{
    std::size_t bytes = 0;
    try {
        // Only fills the cache; a NotWritable draft is skipped here and reported by the next save.
        pieces(drafts, bytes);
    } catch (const Json::NotWritable &) {
    }
}

DraftsFolder::Saved DraftsFolder::save(const DraftSnapshot &drafts)
{
    Saved saved;
    std::size_t bytes = 0;
    SafeFile::Pieces text;
    try {
        text = pieces(drafts, bytes);
    } catch (const Json::NotWritable &) {
        saved.problem = notWritable;
        return saved;
    }
    saved.fileBytes = bytes;
    const std::string named = local(draftsPath());
    // The limit is the same one load reads with, so a file written here can be read back.
    if (bytes > maxReadBytes) {
        saved.problem = cannotSave + FileError::text(FileError::Action::write, named, FileError::tooLarge) + " ("
                        + mebibytes(maxReadBytes) + " まで)";
        return saved;
    }
    // Stops only when a held folder was replaced by something else; a folder that could not be
    // made at all lets the write report its own error.
    if (!ensureFolder() && held_ >= 0) {
        saved.problem = cannotSave + std::string("フォルダー ") + local(folder_)
                        + " は消され、ほかのものがその場所にあります。そこには書きません";
        return saved;
    }
    if (pending_) {
        if ((saved.problem = makeCopy(*pending_)))
            return saved;
        pending_.reset();
    }
    // A link is followed only to the file that was read through it.
    const std::string path = local(at(draftsName));
    SafeFile::Link link = SafeFile::Link::replace;
    std::string written = named;
    std::optional<std::string> replacedLink;
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0 && S_ISLNK(found.st_mode)) {
        std::error_code error;
        const fs::path target = fs::canonical(path, error);
        if (!error && linkedFile_ && target.string() == *linkedFile_) {
            link = SafeFile::Link::follow;
            written = *linkedFile_;
        } else {
            // A link to another file is replaced by a regular file, and its target text goes into
            // the notice.
            replacedLink = fs::read_symlink(path, error).string();
        }
    }
    // Another program's file (a backup put back, a sync tool's) is kept before
    // ours replaces it; a link's target is never written, so never copied either.
    QString otherCopy;
    // Only a regular file that differs from the recorded identity is copied aside; this never
    // happens when a link was replaced, so the two notices never both apply.
    if (!replacedLink && replaced() && QFileInfo(at(draftsName)).isFile()) {
        if ((saved.problem = makeCopy(PendingCopy{otherPrefix, true, std::nullopt}, &otherCopy)))
            return saved;
    }

    if (const auto error = SafeFile::replaceFile(path, text, link)) {
        saved.problem = cannotSave + FileError::text(FileError::Action::write, written, *error);
        return saved;
    }
    // The new identity keeps this save's own write from counting as a replacement later.
    known_ = identity();
    if (replacedLink) {
        linkedFile_.reset();
        saved.notice = "drafts.json はリンクでしたが、その先 (" + *replacedLink
                       + ") は drafts として読めなかったので、リンクをこのフォルダーのファイルに置き換えて保存しました";
    }
    if (!otherCopy.isEmpty())
        saved.notice = "drafts.json はほかのプログラムに置き換えられていました。そのファイルを " + otherCopy.toStdString()
                       + " として残し、ここの下書きを保存しました";
    return saved;
}
