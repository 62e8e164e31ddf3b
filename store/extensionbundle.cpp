/*
 * Turns a draft into an installable extension: its id comes from the draft's uuid text, and
 * build() makes a fresh temporary parent holding "<id>.orbelext" with manifest.json and main.js.
 * Every Built returned, failed or not, carries that TempFolder, so the folder and any partly
 * written files last until the caller drops the result.
 */
#include "store/extensionbundle.h"

#include "model/manifest.h"
#include "model/uuidtext.h"
#include "store/folderops.h"
#include "store/reversedns.h"
#include "store/userfolders.h"
#include "support/jsonwriter.h"

#include <QUuid>

namespace ExtensionBundle {

std::string slug(const Draft &d)
{
    std::string digits;
    // Hyphens are skipped and capitals lowered until ten characters are kept; "AB12CD34-EF56-..."
    // gives "ab12cd34ef".
    for (char c : uuidText(d.id)) {
        if (c == '-')
            continue;
        digits += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (digits.size() == 10)
            break;
    }
    return digits;
}

std::string id(const Draft &d)
{
    return std::string(ReverseDns::prefix) + ".orbel.user.u" + slug(d);
}

nlohmann::json manifest(const Draft &d)
{
    return Manifest::object(d, id(d));
}

Built build(const Draft &d)
{
    TempFolder parent(QStringLiteral("composer-"));
    // A temporary folder that could not be made has an empty path, and its own failure text
    // becomes the error.
    if (parent.path().isEmpty())
        return {QString(), parent.failure(), std::move(parent)};
    const QString folder = parent.path() + QLatin1Char('/') + QString::fromStdString(id(d)) + QStringLiteral(".orbelext");
    QString error;
    if (!FolderOps::makeFolder(folder, &error))
        return {QString(), error, std::move(parent)};
    std::string manifestText;
    try {
        // The manifest is encoded before anything is written into the folder; a value JSON cannot
        // hold as a number is reported here.
        manifestText = Json::write(manifest(d), Json::Layout::Pretty);
    } catch (const Json::NotWritable &) {
        return {QString(), QStringLiteral("数でない値があるので manifest.json を書けません"), std::move(parent)};
    }
    // The second write runs only when the first succeeded, so `error` holds the one failure that
    // stopped the build.
    if (!FolderOps::writeFile(folder + QStringLiteral("/manifest.json"), manifestText, &error)
        || !FolderOps::writeFile(folder + QStringLiteral("/main.js"), d.script, &error))
        return {QString(), error, std::move(parent)};
    return {folder, QString(), std::move(parent)};
}

QString installedFolder(const Draft &d)
{
    return UserFolders::orbelsExtensions() + QLatin1Char('/') + QString::fromStdString(id(d)) + QStringLiteral(".orbelext");
}

} // namespace ExtensionBundle
