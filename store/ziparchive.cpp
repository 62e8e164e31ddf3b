/*
 * Packs a folder into a zip and unpacks a zip into a folder using libarchive. pack() walks the
 * folder in name order and writes entries into an in-memory archive through appendToBytes. It then
 * stores the bytes with one atomic write. unpack() hands each entry to extractAll, which checks it
 * against entryIsSafe and the count and size limits before writing it through a disk writer.
 * Meanwhile Unpacked records each newly made path, so a failure removes just those. Errors reach
 * the caller as user-facing text through the optional error pointer; fail() always returns false,
 * so callers return its result directly.
 */
#include "store/ziparchive.h"

#include "support/fileerror.h"
#include "support/safefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

// These deleters let unique_ptr free the archive handles and entries on every early return.
struct ReadCloser {
    void operator()(archive *a) const { archive_read_free(a); }
};
struct WriteCloser {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryFree {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};
using ReadArchive = std::unique_ptr<archive, ReadCloser>;
using WriteArchive = std::unique_ptr<archive, WriteCloser>;

bool fail(QString *error, const QString &text)
{
    // A null error pointer drops the text, and only the false result tells of the failure.
    if (error)
        *error = text;
    return false;
}

// encodeName gives the local file-name encoding that the system calls expect.
std::filesystem::path local(const QString &path) { return QFile::encodeName(path).toStdString(); }

QString fileError(FileError::Action action, const QString &path, int number)
{
    return QString::fromStdString(FileError::text(action, local(path), number));
}

// The system's error number behind the archive library's last failure, or 0
// when the failure is the library's own (a damaged or foreign archive, which
// it numbers EILSEQ on Linux, a misuse EINVAL, anything else -1; it keeps
// these names to itself). Its own texts are English and are not shown.
int systemError(archive *a)
{
    const int number = archive_errno(a);
    // ENOSPC, for example, is kept and shown as a system error; EILSEQ gives 0, so readError falls
    // back to FileError::badFormat.
    return number > 0 && number != EILSEQ && number != EINVAL ? number : 0;
}

QString readError(archive *a, const QString &zipPath)
{
    const int number = systemError(a);
    return fileError(FileError::Action::read, zipPath, number ? number : FileError::badFormat);
}

QString writeError(archive *a, const QString &path, const QString &otherwise)
{
    const int number = systemError(a);
    // With no system number, the caller's own text and the path are shown instead of the library's
    // English message.
    return number ? fileError(FileError::Action::write, path, number) : otherwise + QStringLiteral(": ") + path;
}

// This is the write callback of archive_write_open2: the client data is the output string, and
// returning the full length tells the library every byte was taken.
la_ssize_t appendToBytes(archive *, void *bytes, const void *buffer, size_t length)
{
    static_cast<std::string *>(bytes)->append(static_cast<const char *>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

bool addEntry(archive *a, const QFileInfo &info, const QString &name, QString *error)
{
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    const QByteArray utf8Name = name.toUtf8();
    archive_entry_set_pathname_utf8(entry.get(), utf8Name.constData());
    archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
    if (info.isDir()) {
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        // Fixed permissions are stored rather than the file's own, so local modes do not travel in
        // the archive.
        archive_entry_set_perm(entry.get(), 0755);
        if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
            return fail(error, writeError(a, name, QStringLiteral("書き出せません")));
        return true;
    }
    int opening = 0;
    // The read is bounded by SafeFile::kMaxBytes, and opening receives the error number when the
    // open fails.
    std::optional<SafeFile::Reader> file = SafeFile::Reader::open(local(info.filePath()), SafeFile::kMaxBytes, &opening);
    if (!file)
        return fail(error, fileError(FileError::Action::read, info.filePath(), opening));
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    // The size is declared in the header, before any data is written.
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(file->size()));
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
        return fail(error, writeError(a, name, QStringLiteral("書き出せません")));
    char buffer[64 * 1024];
    for (;;) {
        const std::ptrdiff_t got = file->read(buffer, sizeof buffer);
        if (got < 0)
            return fail(error, fileError(FileError::Action::read, info.filePath(), file->error()));
        if (got == 0)
            break;
        // A short write counts as a failure.
        if (archive_write_data(a, buffer, static_cast<size_t>(got)) != got)
            return fail(error, writeError(a, name, QStringLiteral("書き出せません")));
    }
    return true;
}

// Entries are checked before anything is written, whatever the extraction
// flags would also catch: one refused entry refuses the archive.
bool entryIsSafe(archive_entry *entry, QString *error)
{
    const char *raw = archive_entry_pathname_utf8(entry);
    if (!raw)
        raw = archive_entry_pathname(entry);
    const QString path = raw ? QString::fromUtf8(raw) : QString();
    if (path.isEmpty())
        return fail(error, QStringLiteral("名前のない項目があります"));
    // Both separators are tested because zip names may use backslashes.
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return fail(error, QStringLiteral("絶対パスの項目があります: ") + path);
    // Splitting on either separator catches "a\..\b" as well as "a/../b"; a step such as "..x"
    // still passes.
    const QStringList steps = path.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (steps.contains(QStringLiteral("..")))
        return fail(error, QStringLiteral("\"..\" を含む項目があります: ") + path);
    // Links are refused here even though the disk writer's options also guard against them.
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return fail(error, QStringLiteral("リンクの項目があります: ") + path);
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR)
        return fail(error, QStringLiteral("ファイルでもフォルダでもない項目があります: ") + path);
    return true;
}

// What one unpacking made, so that a failure removes exactly that: each
// folder it created (with what it put inside) and each file it wrote.
class Unpacked {
public:
    explicit Unpacked(QString destination) : destination_(std::move(destination)) {}

    //! Notes the folders missing on the way to `relative` and the entry itself.
    void willWrite(const QString &relative)
    {
        // SkipEmptyParts keeps "a//b" and the trailing slash of folder entries from giving empty
        // steps.
        const QStringList steps = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString path = destination_;
        for (const QString &step : steps) {
            path += QLatin1Char('/') + step;
            // A dangling link counts as present, so it is never recorded and never removed.
            if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
                made_.push_back(path);
                // For destination D with D/a present and entry "a/b/c.txt", D/a/b is recorded and
                // the walk stops; removing it later takes c.txt with it.
                return; // everything below it is new too
            }
        }
    }

    void removeAll() const
    {
        // Reverse order removes later-made paths before earlier ones.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            const QFileInfo info(*it);
            // Folders go with their contents; anything else, links included, is removed itself and
            // never followed.
            if (info.isDir() && !info.isSymLink())
                QDir(*it).removeRecursively();
            else
                QFile::remove(*it);
        }
    }

    const QString &destination() const { return destination_; }

private:
    QString destination_;
    std::vector<QString> made_;
};

bool extractAll(archive *reader, const QString &zipPath, archive *writer, const ZipArchive::Limits &limits,
                Unpacked &unpacked, QString *error)
{
    // total counts the bytes actually read over all entries, not the sizes the headers declare.
    qint64 total = 0;
    int entries = 0;
    for (;;) {
        archive_entry *entry = nullptr;
        const int header = archive_read_next_header(reader, &entry);
        if (header == ARCHIVE_EOF)
            return true;
        if (header != ARCHIVE_OK && header != ARCHIVE_WARN)
            return fail(error, readError(reader, zipPath));
        // The count is checked before the entry is examined, so a flood of entries stops early.
        if (++entries > limits.maxEntries)
            return fail(error, QStringLiteral("項目が多すぎます"));
        if (!entryIsSafe(entry, error))
            return false;
        // Comparing with the remaining budget avoids overflowing total plus size: with a limit of
        // 100 and a total of 60, a declared size of 50 exceeds 40 and is refused.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxTotalBytes - total)
            return fail(error, QStringLiteral("中身が大きすぎます"));
        // The archive's own modes never reach the disk; folders get 0755 and files 0644.
        archive_entry_set_perm(entry, archive_entry_filetype(entry) == AE_IFDIR ? 0755 : 0644);
        // Written at its place under the destination, named in full: the
        // process's working folder is never changed.
        const char *raw = archive_entry_pathname_utf8(entry);
        const QString relative = QString::fromUtf8(raw ? raw : archive_entry_pathname(entry));
        // The entry is recorded before its header is written, so a failure from here on still
        // removes whatever the writer made.
        unpacked.willWrite(relative);
        const QString target = unpacked.destination() + QLatin1Char('/') + relative;
        const QByteArray full = QFile::encodeName(target);
        // The entry is renamed to its full path in the local encoding, so the disk writer needs no
        // working folder.
        archive_entry_set_pathname(entry, full.constData());
        if (archive_write_header(writer, entry) != ARCHIVE_OK)
            return fail(error, writeError(writer, target, QStringLiteral("展開できません")));
        // The sizes in the headers may lie: count what really comes out.
        const void *block = nullptr;
        size_t length = 0;
        la_int64_t offset = 0;
        for (;;) {
            const int got = archive_read_data_block(reader, &block, &length, &offset);
            if (got == ARCHIVE_EOF)
                break;
            if (got != ARCHIVE_OK && got != ARCHIVE_WARN)
                return fail(error, readError(reader, zipPath));
            // The limit is checked before the block is written, so a block that passes it never
            // reaches the disk.
            total += static_cast<qint64>(length);
            if (total > limits.maxTotalBytes)
                return fail(error, QStringLiteral("中身が大きすぎます"));
            if (archive_write_data_block(writer, block, length, offset) != ARCHIVE_OK)
                return fail(error, writeError(writer, target, QStringLiteral("展開できません")));
        }
        if (archive_write_finish_entry(writer) != ARCHIVE_OK)
            return fail(error, writeError(writer, target, QStringLiteral("展開できません")));
    }
}

} // namespace

bool ZipArchive::pack(const QString &folder, const QString &zipPath, QString *error)
{
    const QFileInfo top(folder);
    // A top folder that is a link is refused like a missing one.
    if (!top.isDir() || top.isSymLink())
        return fail(error, QStringLiteral("フォルダがありません: ") + folder);

    // An extension is small: the archive is made in memory and then written
    // through the one atomic write.
    std::string out;
    WriteArchive writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    // Names are stored as UTF-8, matching the names addEntry sets.
    archive_write_set_options(writer.get(), "hdrcharset=UTF-8");
    if (archive_write_open2(writer.get(), &out, nullptr, appendToBytes, nullptr, nullptr) != ARCHIVE_OK)
        return fail(error, writeError(writer.get(), zipPath, QStringLiteral("書き出せません")));

    const QString topName = top.fileName();
    // The top folder is the first entry, so /x/ext.orbelext gives "ext.orbelext/",
    // "ext.orbelext/manifest.json" and so on, unpacking into a folder of the same name.
    if (!addEntry(writer.get(), top, topName + QLatin1Char('/'), error))
        return false;
    // Name order, so the same folder always gives the same archive.
    QStringList children;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories); // does not follow links by default
    while (walk.hasNext())
        children << walk.next();
    // Sorting the full paths puts each folder before its contents.
    children.sort();
    const QDir base(folder);
    for (const QString &path : children) {
        const QFileInfo info(path);
        // Links and special files are skipped, so only regular files and folders are packed.
        if (info.isSymLink() || !(info.isDir() || info.isFile()))
            continue;
        QString name = topName + QLatin1Char('/') + base.relativeFilePath(path);
        if (info.isDir())
            name += QLatin1Char('/');
        if (!addEntry(writer.get(), info, name, error))
            return false;
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return fail(error, writeError(writer.get(), zipPath, QStringLiteral("書き出せません")));
    // Nothing is written to zipPath until the whole archive has been built.
    if (const auto failure = SafeFile::writeAtomically(QFile::encodeName(zipPath).toStdString(), out))
        return fail(error, QString::fromStdString(*failure));
    return true;
}

bool ZipArchive::unpack(const QString &zipPath, const QString &destination, QString *error, Limits limits)
{
    // The destination must already exist; unpack() does not create it.
    if (!QFileInfo(destination).isDir())
        return fail(error, QStringLiteral("展開先がありません: ") + destination);

    ReadArchive reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(zipPath).constData(), 64 * 1024) != ARCHIVE_OK)
        return fail(error, readError(reader.get(), zipPath));

    // The destination named without links, so that the check against links
    // on the way of every entry looks only at what the archive made.
    const QString base = QFileInfo(destination).canonicalFilePath();
    WriteArchive writer(archive_write_disk_new());
    // The library's own checks on ".." and links act as a second guard behind entryIsSafe.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);

    Unpacked unpacked(base);
    bool ok = extractAll(reader.get(), zipPath, writer.get(), limits, unpacked, error);
    // The writer is closed in every case, but a close error is reported only when extraction
    // succeeded, so the first error is the one kept.
    if (archive_write_close(writer.get()) != ARCHIVE_OK && ok)
        ok = fail(error, writeError(writer.get(), destination, QStringLiteral("展開できません")));
    if (!ok)
        unpacked.removeAll();
    return ok;
}
