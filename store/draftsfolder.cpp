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

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const QString draftsName = QStringLiteral("drafts.json");
const QString backupName = QStringLiteral("drafts.v1.backup.json");
const QString unreadablePrefix = QStringLiteral("drafts.unreadable-");
const QString partlyReadPrefix = QStringLiteral("drafts.partly-read-");

const char *const unreadableCopyFailed =
    "drafts.json を読めず、控えも作れません。上書きせずにおきます";
const char *const notWritable = "保存できません: 有限でない数があります";
const char *const cannotSave = "保存できません: ";

std::string local(const QString &path) { return QFile::encodeName(path).toStdString(); }

std::string mebibytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

} // namespace

DraftsFolder::DraftsFolder(QString folder) : folder_(std::move(folder)) { ensureFolder(); }

QString DraftsFolder::draftsPath() const { return folder_ + QLatin1Char('/') + draftsName; }

bool DraftsFolder::ensureFolder() const { return QDir().mkpath(folder_); }

bool DraftsFolder::identicalCopyExists(const PendingCopy &copy) const
{
    const QStringList names = QDir(folder_).entryList({copy.name + QStringLiteral("*.json")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = folder_ + QLatin1Char('/') + name;
        if (copy.bytes) {
            if (QFileInfo(path).size() == static_cast<qint64>(copy.bytes->size())
                && SafeFile::read(local(path), copy.bytes->size()) == copy.bytes)
                return true;
        } else if (SafeFile::sameBytes(local(draftsPath()), local(path))) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> DraftsFolder::makeCopy(const PendingCopy &copy) const
{
    ensureFolder();
    if (copy.stamped && identicalCopyExists(copy))
        return std::nullopt; // kept once already (another start, or the same second)
    const QString name = copy.stamped
        ? copy.name + QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(".json")
        : copy.name;
    const std::string path = local(folder_ + QLatin1Char('/') + name);
    const auto error = copy.bytes ? SafeFile::writeNewFile(path, *copy.bytes)
                                  : SafeFile::copyToNewFile(local(draftsPath()), path);
    if (!error)
        return std::nullopt;
    return cannotSave + std::string("drafts.json の控え ") + FileError::text(FileError::Action::create, path, *error);
}

DraftsFolder::Loaded DraftsFolder::load()
{
    Loaded loaded;
    pending_.reset();
    linkedFile_.reset();
    const std::string path = local(draftsPath());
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
        if (S_ISLNK(found.st_mode))
            return loaded; // its target is never written, so nothing of it needs keeping
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            // Nothing to copy; saving refuses to replace it and says why.
            loaded.problem = FileError::text(FileError::Action::read, path,
                                             S_ISDIR(info.st_mode) ? EISDIR : FileError::notRegularFile);
            return loaded;
        }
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
    loaded.fileBytes = static_cast<std::size_t>(reader->size());

    const bool hasV1 = std::any_of(content->drafts.begin(), content->drafts.end(),
                                   [](const Draft &d) { return !d.rules.empty(); });
    bool keptAsRead = false;
    if (hasV1 && !QFile::exists(folder_ + QLatin1Char('/') + backupName)) {
        PendingCopy backup{backupName, false, bytes()};
        keptAsRead = !makeCopy(backup);
        if (!keptAsRead)
            pending_ = std::move(backup); // the v1 rules would be lost without it
    }
    for (Draft &draft : content->drafts) {
        if (draft.rules.empty())
            continue;
        if (draft.rules2.empty())
            draft.rules2 = RulesV1::toV2(draft.rules);
        draft.rules.clear();
    }
    if (content->lostData && !keptAsRead && !pending_)
        pending_ = PendingCopy{partlyReadPrefix, true, bytes()};
    loaded.drafts = std::move(content->drafts);
    return loaded;
}

DraftsFolder::Saved DraftsFolder::save(const DraftSnapshot &drafts)
{
    Saved saved;
    std::string text;
    try {
        text = DraftJson::writeFile(drafts.size(), [&drafts](std::size_t i) -> const Draft & { return drafts[i]; });
    } catch (const Json::NotWritable &) {
        saved.problem = notWritable;
        return saved;
    }
    saved.fileBytes = text.size();
    const std::string path = local(draftsPath());
    if (text.size() > maxReadBytes) {
        saved.problem = cannotSave + FileError::text(FileError::Action::write, path, FileError::tooLarge) + " ("
                        + mebibytes(maxReadBytes) + " まで)";
        return saved;
    }
    if (pending_) {
        if ((saved.problem = makeCopy(*pending_)))
            return saved;
        pending_.reset();
    }
    ensureFolder();

    // A link is followed only to the file that was read through it.
    SafeFile::Link link = SafeFile::Link::replace;
    std::string written = path;
    std::optional<std::string> replacedLink;
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0 && S_ISLNK(found.st_mode)) {
        std::error_code error;
        const fs::path target = fs::canonical(path, error);
        if (!error && linkedFile_ && target.string() == *linkedFile_) {
            link = SafeFile::Link::follow;
            written = *linkedFile_;
        } else {
            replacedLink = fs::read_symlink(path, error).string();
        }
    }
    if (const auto error = SafeFile::replaceFile(path, text, link)) {
        saved.problem = cannotSave + FileError::text(FileError::Action::write, written, *error);
        return saved;
    }
    if (replacedLink) {
        linkedFile_.reset();
        saved.notice = "drafts.json はリンクでしたが、その先 (" + *replacedLink
                       + ") は drafts として読めなかったので、リンクをこのフォルダーのファイルに置き換えて保存しました";
    }
    return saved;
}
