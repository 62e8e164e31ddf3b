#include "store/extensionbundle.h"

#include "model/uuidtext.h"
#include "store/folderops.h"
#include "store/reversedns.h"
#include "store/userfolders.h"
#include "support/jsonwriter.h"

#include <QUuid>

namespace {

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

} // namespace

namespace ExtensionBundle {

std::string slug(const Draft &d)
{
    std::string digits;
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
    nlohmann::json object{
        {"format", "orbels.extension"},
        {"version", d.version},
        {"id", id(d)},
        {"name", d.name},
        {"icon", "sf:" + d.symbol},
        {"targets", nlohmann::json::array({std::string(d.target.raw())})},
        {"script", "main.js"},
        {"color", d.color},
        {"controls", nlohmann::json::array()},
    };
    if (d.beta)
        object["beta"] = true;
    for (const Control &control : d.controls)
        object["controls"].push_back(controlObject(control));
    nlohmann::json permissions = permissionsObject(d);
    if (!permissions.empty())
        object["permissions"] = std::move(permissions);
    return object;
}

Built build(const Draft &d)
{
    TempFolder parent(QStringLiteral("composer-"));
    if (parent.path().isEmpty())
        return {QString(), parent.failure(), std::move(parent)};
    const QString folder = parent.path() + QLatin1Char('/') + QString::fromStdString(id(d)) + QStringLiteral(".orbelext");
    QString error;
    if (!FolderOps::makeFolder(folder, &error))
        return {QString(), error, std::move(parent)};
    std::string manifestText;
    try {
        manifestText = Json::write(manifest(d), Json::Layout::Pretty);
    } catch (const Json::NotWritable &) {
        return {QString(), QStringLiteral("数でない値があるので manifest.json を書けません"), std::move(parent)};
    }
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
