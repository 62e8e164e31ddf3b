/*
 * Installs, removes and exports an item's extension bundle through the composer store. Install and
 * export share DeliverySteps: install checks the draft, builds it and places the folder at its
 * installed location, while export asks a save panel for a file and zips the built folder there.
 * Each operation flashes its outcome; install and uninstall also post a change notice.
 */
#include "store/bundleservice.h"

#include "store/composer.h"
#include "store/deliverysteps.h"
#include "store/extensionbundle.h"
#include "store/folderops.h"
#include "store/ziparchive.h"

#include <QFileInfo>

bool BundleService::isInstalled(const Draft &d) const
{
    const QString folder = ExtensionBundle::installedFolder(d);
    // A dangling symlink counts as installed: exists() follows the link and fails when its target
    // is gone, but isSymLink() still sees it.
    return QFileInfo::exists(folder) || QFileInfo(folder).isSymLink();
}

void BundleService::install(const Draft &d)
{
    if (!DeliverySteps::passes(store_, d))
        return;
    const auto built = DeliverySteps::build(store_, d);
    if (!built || !DeliverySteps::place(store_, built->folder, ExtensionBundle::installedFolder(d)))
        return;
    store_.platform.notice->post();
    store_.flash(std::string(d.target.title()) + " に入れました", true);
}

void BundleService::uninstall(const Draft &d)
{
    FolderOps::removeItem(ExtensionBundle::installedFolder(d));
    store_.platform.notice->post();
    store_.flash("外しました", true);
}

void BundleService::exportZip(const Draft &d)
{
    FilePanels::Save request;
    request.suggestedName = QString::fromStdString(d.name) + QStringLiteral(".orbelext.zip");
    request.nameFilters = {QStringLiteral("*.zip")};
    const std::optional<QString> chosen = store_.platform.panels->save(request);
    // A cancelled panel or an empty name ends the export before anything is built.
    if (!chosen || chosen->isEmpty())
        return;

    // Each step stops the export at its first failure and reports that one.
    // The archive replaces the chosen file only once it is complete.
    const auto built = DeliverySteps::build(store_, d);
    if (!built)
        return;
    QString error;
    // The error text is filled in but not shown; the flash carries a fixed message.
    if (!ZipArchive::pack(built->folder, *chosen, &error)) {
        store_.flash("書き出せません", false);
        return;
    }
    store_.flash(QFileInfo(*chosen).fileName().toStdString(), true);
}
