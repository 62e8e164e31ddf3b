/*
 * Publishes a draft in a fixed order, where each failing step returns at once. It checks the
 * draft, with whether the site repository can publish, and marks the store busy. It then builds
 * the extension, makes the parent of the published folder and places the build there. Next it
 * stamps the placed folder and hands the deploy command to the platform's runner. The runner's
 * callback reports success or failure on the store.
 */
#include "store/publishservice.h"

#include "store/composer.h"
#include "store/deliverysteps.h"
#include "store/extensionbundle.h"
#include "store/folderops.h"
#include "store/publishing.h"
#include "store/storecheck.h"
#include "store/userfolders.h"

#include <QFileInfo>

#include <cstdio>

void PublishService::publish(const Draft &d)
{
    if (!DeliverySteps::passes(store_, d, Publishing::canPublish()))
        return;
    store_.setBusy(true);
    store_.setStatus("Store に出しています");

    const auto built = DeliverySteps::build(store_, d);
    if (!built)
        return;
    // The repository's own folder is made first, so that a failure names it.
    const QString destination = Publishing::publishedFolder(d);
    QString error;
    if (!FolderOps::makeFolder(QFileInfo(destination).absolutePath(), &error)) {
        store_.flash(error.toStdString(), false);
        return;
    }
    if (!DeliverySteps::place(store_, built->folder, destination))
        return;

    // A placed folder that fails stamping is removed, so the repository keeps no unstamped
    // extension; only the first problem is shown.
    const std::vector<std::string> problems = OrbelJSON::stamp(destination.toStdString());
    if (!problems.empty()) {
        FolderOps::removeItem(destination);
        store_.flash(problems.front(), false);
        return;
    }

    QStringList command = Publishing::publishCommand(UserFolders::siteRepository());
    // The runner takes the program apart from its arguments, so the shell is taken off the front
    // of the list and the rest are its arguments.
    const QString program = command.takeFirst();
    // The callback reaches the store only through this reference, so the Composer must still exist
    // when the command ends.
    Composer &store = store_;
    store_.platform.runner->run(program, command, [&store](const CommandRunner::Result &result) {
        if (Publishing::publishSucceeded(result)) {
            store.flash("Store に出しました", true);
            return;
        }
        store.flash("出せませんでした", false);
        // The window is gone by now: the one left to tell is the terminal or the journal.
        if (result.stopped)
            std::fputs("Orbel Composer: Store に出す途中で閉じたので、出すコマンドを止めました。"
                       "出せていません\n", stderr);
    });
}
