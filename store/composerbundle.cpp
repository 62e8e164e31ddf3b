// Extension bundles: the manifest, the built folder, installing it into the
// Orbels application's extensions folder, and exporting it as a zip.

#include "store/composer.h"

#include "model/uuidtext.h"
#include "store/folderops.h"
#include "store/reversedns.h"
#include "store/tempfolder.h"
#include "store/ziparchive.h"
#include "support/jsonwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

// Type and label are always written; the remaining fields depend on the type, and any other type
// gets only `key`.
nlohmann::json controlObject(const Control &control)
{
    nlohmann::json object{{"type", control.type}, {"label", control.label}};
    if (control.type == ControlType::button) {
        object["run"] = control.run;
    } else if (control.type == ControlType::slider) {
        object["key"] = control.key;
        object["min"] = control.min;
        object["max"] = control.max;
        object["value"] = control.value;
    } else if (control.type == ControlType::toggle) {
        object["key"] = control.key;
        object["value"] = control.value;
    } else if (control.type == ControlType::choice) {
        object["key"] = control.key;
        object["options"] = control.options;
        object["value"] = control.value;
    } else {
        object["key"] = control.key;
    }
    return object;
}

// Returns an empty object when nothing applies, and manifest() then leaves out "permissions".
nlohmann::json permissionsObject(const Draft &d)
{
    nlohmann::json permissions = nlohmann::json::object();
    if (!d.network.empty())
        permissions["network"] = d.network;
    if (!d.secrets.empty())
        permissions["secrets"] = d.secrets;
    // Each host app declares only the permissions it knows.
    if (d.target == Target::tov) {
        if (d.speech)
            permissions["speech"] = {"say"};
        if (d.ai)
            permissions["ai"] = {"on-device"};
    }
    if (d.target == Target::glm && !d.tools.empty())
        permissions["tools"] = d.tools;
    return permissions;
}

QString parentOf(const QString &folder)
{
    // The absolute path of the built folder's parent is the temporary folder that buildFolder
    // released.
    return QFileInfo(folder).absolutePath();
}

} // namespace

// Takes the first ten non-hyphen characters of the id's text and lowercases ASCII letters; a
// shorter text gives a shorter slug.
std::string Composer::extensionSlug(const Draft &d)
{
    std::string slug;
    for (char c : uuidText(d.id)) {
        if (c == '-')
            continue;
        slug += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (slug.size() == 10)
            break;
    }
    return slug;
}

std::string Composer::extensionId(const Draft &d)
{
    // The same draft id always yields the same extension id, so the built and installed folders
    // are named identically.
    return std::string(ReverseDns::prefix) + ".orbel.user.u" + extensionSlug(d);
}

nlohmann::json Composer::manifest(const Draft &d)
{
    // "targets" holds the draft's one raw target, and "controls" starts as an empty array, so it
    // is present even with no controls.
    nlohmann::json manifest{
        {"format", "orbels.extension"},
        {"version", d.version},
        {"id", extensionId(d)},
        {"name", d.name},
        {"icon", "sf:" + d.symbol},
        {"targets", nlohmann::json::array({std::string(d.target.raw())})},
        {"script", "main.js"},
        {"color", d.color},
        {"controls", nlohmann::json::array()},
    };
    // "beta" appears only when it is set.
    if (d.beta)
        manifest["beta"] = true;
    for (const Control &control : d.controls)
        manifest["controls"].push_back(controlObject(control));
    nlohmann::json permissions = permissionsObject(d);
    if (!permissions.empty())
        manifest["permissions"] = std::move(permissions);
    return manifest;
}

QString Composer::buildFolder(const Draft &d, QString *error) const
{
    // Removed again unless the folder is built completely and handed out.
    TempFolder parent(QStringLiteral("composer-"));
    // An empty path means the temporary folder could not be made; failure() carries the reason.
    if (parent.path().isEmpty()) {
        if (error)
            *error = parent.failure();
        return {};
    }
    const QString folder = parent.path() + QLatin1Char('/') + QString::fromStdString(extensionId(d)) + QStringLiteral(".orbelext");
    if (!FolderOps::makeFolder(folder, error))
        return {};
    std::string manifestText;
    try {
        // A JSON writer that throws NotWritable is turned into a report instead of leaving the
        // build half done.
        manifestText = Json::write(manifest(d), Json::Layout::Pretty);
    } catch (const Json::NotWritable &) {
        if (error)
            *error = QStringLiteral("数でない値があるので manifest.json を書けません");
        return {};
    }
    // The || short-circuits, so main.js is written only after manifest.json succeeded, and `error`
    // holds the first failure.
    if (!FolderOps::writeFile(folder + QStringLiteral("/manifest.json"), manifestText, error)
        || !FolderOps::writeFile(folder + QStringLiteral("/main.js"), d.script, error))
        return {};
    // Once released, the temporary parent stays on disk; install and exportZip adopt it again so
    // it goes when they return.
    parent.release();
    return folder;
}

QString Composer::installedFolder(const Draft &d)
{
    return extDir() + QLatin1Char('/') + QString::fromStdString(extensionId(d)) + QStringLiteral(".orbelext");
}

bool Composer::isInstalled(const Draft &d) const
{
    // QFileInfo::exists follows links and is false for a dangling one, so isSymLink also counts a
    // broken link as installed.
    return QFileInfo::exists(installedFolder(d)) || QFileInfo(installedFolder(d)).isSymLink();
}

void Composer::install(const Draft &d)
{
    if (!check(d).ok) {
        flash("確かめてから", false);
        return;
    }
    QString error;
    const QString built = buildFolder(d, &error);
    if (built.isEmpty()) {
        flash(error.toStdString(), false);
        return;
    }
    // Adopting the parent removes the temporary build on every return path below.
    const TempFolder parent = TempFolder::adopt(parentOf(built));
    const QString destination = installedFolder(d);
    // The old folder is removed first so files of an earlier build do not linger in the copy.
    FolderOps::removeItem(destination);
    if (!FolderOps::copyFolder(built, destination, &error)) {
        flash(error.toStdString(), false);
        return;
    }
    // Posted only after a successful copy; post's result is not looked at.
    platform.notice->post();
    flash(std::string(d.target.title()) + " に入れました", true);
}

void Composer::uninstall(const Draft &d)
{
    const QString destination = installedFolder(d);
    FolderOps::removeItem(destination);
    platform.notice->post();
    flash("外しました", true);
}

void Composer::exportZip(const Draft &d)
{
    FilePanels::Save request;
    request.suggestedName = QString::fromStdString(d.name) + QStringLiteral(".orbelext.zip");
    request.nameFilters = {QStringLiteral("*.zip")};
    // A cancelled panel or an empty name ends the export without a report.
    const std::optional<QString> chosen = platform.panels->save(request);
    if (!chosen || chosen->isEmpty())
        return;

    // Each step stops the export at its first failure and reports that one.
    // The archive replaces the chosen file only once it is complete.
    QString error;
    const QString built = buildFolder(d, &error);
    if (built.isEmpty()) {
        flash(error.toStdString(), false);
        return;
    }
    const TempFolder parent = TempFolder::adopt(parentOf(built));
    if (!ZipArchive::pack(built, *chosen, &error)) {
        flash("書き出せません", false);
        return;
    }
    // On success the status line shows only the chosen file's name.
    flash(QFileInfo(*chosen).fileName().toStdString(), true);
}
