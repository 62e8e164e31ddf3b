#include "store/draftsfolder.h"

#include "device/rulesv1.h"
#include "model/draftjson.h"
#include "support/jsonwriter.h"
#include "support/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString draftsName = QStringLiteral("drafts.json");
const QString backupName = QStringLiteral("drafts.v1.backup.json");
const QString unreadablePrefix = QStringLiteral("drafts.unreadable-");
const QString partlyReadPrefix = QStringLiteral("drafts.partly-read-");

const char *const unreadableCopyFailed =
    "drafts.json を読めず、控えも作れません。上書きせずにおきます";
const char *const copyFailed = "drafts.json の控えを作れません。上書きせずにおきます";
const char *const notWritable = "保存できません: 有限でない数があります";

std::optional<std::string> readAll(const QString &path) { return SafeFile::read(path.toStdString()); }

// Writes a new file that must not replace anything; an existing file with the
// same bytes counts as written (two starts within one second).
bool writeNewFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return readAll(path) == bytes;
    const auto size = static_cast<qint64>(bytes.size());
    const bool written = file.write(bytes.data(), size) == size && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

// For a file that could not be read: only a regular file is copied (a FIFO
// or a device would block or never end). QFile::copy never replaces an
// existing file and leaves no partial copy.
bool copyNewFile(const QString &from, const QString &to)
{
    return QFileInfo(from).isFile() && QFile::copy(from, to);
}

} // namespace

DraftsFolder::DraftsFolder(QString folder) : folder_(std::move(folder)) { ensureFolder(); }

QString DraftsFolder::draftsPath() const { return folder_ + QLatin1Char('/') + draftsName; }

bool DraftsFolder::ensureFolder() const { return QDir().mkpath(folder_); }

bool DraftsFolder::makeCopy(const PendingCopy &copy) const
{
    ensureFolder();
    const QString name = copy.stamped
        ? copy.name + QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(".json")
        : copy.name;
    const QString path = folder_ + QLatin1Char('/') + name;
    return copy.bytes ? writeNewFile(path, *copy.bytes) : copyNewFile(draftsPath(), path);
}

DraftsFolder::Loaded DraftsFolder::load()
{
    Loaded loaded;
    pending_.reset();
    const QString path = draftsPath();
    // The file is read in pieces, straight into drafts; its bytes are read
    // whole only when a copy of them must be kept beside it.
    std::optional<SafeFile::Reader> reader = SafeFile::Reader::open(path.toStdString());
    std::optional<DraftJson::FileContent> content;
    if (reader)
        content = DraftJson::readFile([&reader](char *buffer, size_t capacity) { return reader->read(buffer, capacity); },
                                      reader->size());
    const auto bytes = [&reader]() { return reader ? reader->all() : std::nullopt; };

    if (!content) {
        if (!QFile::exists(path))
            return loaded; // first start
        PendingCopy copy{unreadablePrefix, true, bytes(), unreadableCopyFailed};
        if (!makeCopy(copy)) {
            loaded.problem = copy.failure;
            pending_ = std::move(copy);
        }
        return loaded;
    }

    const bool hasV1 = std::any_of(content->drafts.begin(), content->drafts.end(),
                                   [](const Draft &d) { return !d.rules.empty(); });
    bool keptAsRead = false;
    if (hasV1 && !QFile::exists(folder_ + QLatin1Char('/') + backupName)) {
        PendingCopy backup{backupName, false, bytes(), copyFailed};
        keptAsRead = makeCopy(backup);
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
        pending_ = PendingCopy{partlyReadPrefix, true, bytes(), copyFailed};
    loaded.drafts = std::move(content->drafts);
    return loaded;
}

std::optional<std::string> DraftsFolder::save(const std::vector<Draft> &drafts)
{
    std::string text;
    try {
        text = DraftJson::writeFile(drafts);
    } catch (const Json::NotWritable &) {
        return notWritable;
    }
    if (pending_) {
        if (!makeCopy(*pending_))
            return pending_->failure;
        pending_.reset();
    }
    ensureFolder();
    if (const auto error = SafeFile::writeAtomically(draftsPath().toStdString(), text))
        return "保存できません: " + *error;
    return std::nullopt;
}
