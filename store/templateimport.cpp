/*
 * Imports drafts from a configuration JSON file or from an extension folder or zip. Each panel
 * function asks the platform's panels for a path, then hands it to its ...File or ...Item
 * counterpart. The JSON path is validated by OrbelJSON::readText with the store check and gets a
 * new id and time. An extension zip is first unpacked into a temporary folder, where the first
 * .orbelext folder is looked for. That folder is validated by fromOrbelext, but the draft returned
 * is built again by rebuild() from its manifest. Validation failures are flashed with their first
 * problem.
 */
#include "store/templateimport.h"

#include "model/controljson.h"
#include "model/manifest.h"
#include "model/moment.h"
#include "model/orbeljson.h"
#include "store/composer.h"
#include "store/storecheck.h"
#include "store/tempfolder.h"
#include "store/xdgdirs.h"
#include "store/ziparchive.h"
#include "support/jsonread.h"
#include "support/safefile.h"
#include "support/utf8.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>

namespace {

void reportUnreadable(Composer &store, const std::string &problem)
{
    store.flash("読めません: " + problem, false);
}

// The importer's own reading of a manifest, apart from validation: it prefers
// snv, then tov, then glm, and keeps what validation would normalise.
std::optional<Draft> rebuild(const std::filesystem::path &folder)
{
    // A missing folder, an unreadable manifest or JSON that is not an object gives no draft, and
    // nothing is reported.
    const std::optional<SafeFile::Folder> opened = SafeFile::Folder::open(folder);
    const std::optional<std::string> bytes = opened ? opened->read("manifest.json") : std::nullopt;
    if (!bytes)
        return std::nullopt;
    const std::optional<nlohmann::json> parsed = JsonRead::parse(*bytes);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const nlohmann::json &m = *parsed;

    const Manifest::Header header = Manifest::header(m, Manifest::importing);
    Draft d(*header.target);
    d.name = header.name;
    d.symbol = header.symbol;
    d.color = header.color;
    d.beta = header.beta;
    d.version = header.version;
    for (const nlohmann::json &object : Manifest::controls(m))
        d.controls.push_back(ControlJson::loose(object));
    Manifest::readPermissions(m, d);
    // The script is read from the same opened folder as the manifest.
    d.script = Manifest::scriptText(*opened, m);
    return d;
}

} // namespace

namespace Templates {

std::optional<Draft> importCompose(Composer &store)
{
    FilePanels::Open request;
    request.nameFilters = {QStringLiteral("*.json"), QStringLiteral("*.txt")};
    const std::optional<QString> chosen = store.platform.panels->open(request);
    // An empty path is treated the same as a cancelled panel.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return importComposeFile(store, *chosen);
}

std::optional<Draft> importComposeFile(Composer &store, const QString &path)
{
    const std::optional<std::string> text = SafeFile::read(path.toStdString());
    // An unreadable file or invalid UTF-8 returns nothing without any status message.
    if (!text || !Utf8::valid(*text))
        return std::nullopt;
    std::optional<OrbelJSON::Read> result = OrbelJSON::readText(*text, StoreCheck::problems);
    // This problem stands only when readText gives nothing at all; when it reads the file but
    // builds no draft, the reader's own problems replace it.
    std::vector<std::string> problems{"JSON として読めません"};
    if (result) {
        if (result->draft) {
            Draft d = std::move(*result->draft);
            // A new id and time mean that importing the same file twice gives two distinct drafts.
            d.id = QUuid::createUuid();
            d.updated = momentNow();
            return d;
        }
        problems = std::move(result->problems);
    }
    // With an empty problem list, only the prefix is shown.
    reportUnreadable(store, problems.empty() ? std::string() : problems.front());
    return std::nullopt;
}

std::optional<Draft> importOrbelext(Composer &store)
{
    FilePanels::Open request;
    request.nameFilters = {QStringLiteral("*.orbelext"), QStringLiteral("*.zip")};
    request.allowFolders = true;
    request.startFolder = XdgDirs::home() + QStringLiteral("/work");
    const std::optional<QString> chosen = store.platform.panels->open(request);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return importOrbelextItem(store, *chosen);
}

std::optional<QString> findOrbelext(const QString &tree)
{
    const QFileInfoList entries =
        QDir(tree).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Links to files and folders alike are skipped, so the search never leaves the unpacked
        // tree.
        if (entry.isSymLink())
            continue;
        // The suffix is tested before descending, so a matching folder is returned rather than
        // searched; in a tree holding a/ and b.orbelext, a/ is searched first.
        if (entry.suffix() == QLatin1String("orbelext"))
            return entry.filePath();
        if (entry.isDir())
            if (std::optional<QString> inner = findOrbelext(entry.filePath()))
                return inner;
    }
    return std::nullopt;
}

std::optional<Draft> importOrbelextItem(Composer &store, const QString &path)
{
    QString folder = path;
    // The unpacked copy goes when the import ends, whatever its outcome.
    std::optional<TempFolder> unpacked;
    // The suffix test ignores case, so "X.ZIP" is unpacked; any other path is used as the
    // extension folder itself.
    if (QFileInfo(path).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0) {
        unpacked.emplace(QStringLiteral("imp-"));
        // A temporary folder that cannot be made ends the import without a message.
        if (unpacked->path().isEmpty())
            return std::nullopt;
        QString error;
        if (!ZipArchive::unpack(path, unpacked->path(), &error)) {
            reportUnreadable(store, error.toStdString()); // a refused archive says why
            return std::nullopt;
        }
        // No .orbelext inside the archive ends the import silently.
        const std::optional<QString> found = findOrbelext(unpacked->path());
        if (!found)
            return std::nullopt;
        folder = *found;
    }

    const std::filesystem::path location = folder.toStdString();
    // This validation only decides whether the import goes on; the draft it built is dropped.
    const OrbelJSON::Read validated = OrbelJSON::fromOrbelext(location);
    if (!validated.draft) {
        reportUnreadable(store, validated.problems.empty() ? std::string() : validated.problems.front());
        return std::nullopt;
    }
    // rebuild() reads the folder again while the unpacked copy is still alive; the copy is removed
    // when the function returns.
    return rebuild(location);
}

} // namespace Templates
