// Publishing an extension to the web store: its folder goes into the site
// repository, is stamped, and the repository's build-and-deploy command runs.

#include "store/composer.h"

#include "model/orbeljson.h"
#include "store/folderops.h"
#include "store/tempfolder.h"

#include <QFileInfo>

#include <cstdio>

namespace {

// Single quotes keep every character of a path literal to the shell; a single
// quote inside is closed, escaped and reopened.
QString shellQuoted(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

bool Composer::canPublish() const
{
    return QFileInfo(orbelRepo() + QStringLiteral("/tools/build_site.py")).isFile();
}

QString Composer::publishedFolder(const Draft &d)
{
    return orbelRepo() + QStringLiteral("/orbelext/u") + QString::fromStdString(extensionSlug(d))
           + QStringLiteral(".orbelext");
}

QStringList Composer::publishCommand(const QString &repository)
{
    const QString script = QStringLiteral("cd ") + shellQuoted(repository)
                           + QStringLiteral(" && python3 tools/build_site.py >/dev/null"
                                            " && cd site"
                                            " && npx -y wrangler@4 pages deploy --project-name hodomi"
                                            " --branch main --commit-dirty=true");
    // A login shell, so the user's own PATH finds python3 and npx; zsh where
    // the system has it, else the POSIX shell.
    const QString shell =
        QFileInfo(QStringLiteral("/bin/zsh")).isExecutable() ? QStringLiteral("/bin/zsh") : QStringLiteral("/bin/sh");
    return {shell, QStringLiteral("-lc"), script};
}

bool Composer::publishSucceeded(const CommandRunner::Result &result)
{
    return result.started && result.exitedNormally && result.exitCode == 0
           && QString::fromUtf8(result.output).contains(QStringLiteral("Deployment complete"));
}

void Composer::publish(const Draft &d)
{
    if (!canPublish() || !check(d).ok) {
        flash("確かめてから", false);
        return;
    }
    setBusy(true);
    setStatus("Store に出しています");

    QString error;
    const QString built = buildFolder(d, &error);
    if (built.isEmpty()) {
        flash(error.toStdString(), false);
        return;
    }
    const TempFolder parent = TempFolder::adopt(QFileInfo(built).absolutePath());
    const QString destination = publishedFolder(d);
    FolderOps::removeItem(destination);
    if (!FolderOps::makeFolder(QFileInfo(destination).absolutePath(), &error)) {
        flash(error.toStdString(), false);
        return;
    }
    if (!FolderOps::copyFolder(built, destination, &error)) {
        flash(error.toStdString(), false);
        return;
    }

    const std::vector<std::string> problems = OrbelJSON::stamp(
        destination.toStdString(), [this](const Draft &draft) { return check(draft).problems; });
    if (!problems.empty()) {
        FolderOps::removeItem(destination);
        flash(problems.front(), false);
        return;
    }

    QStringList command = publishCommand(orbelRepo());
    const QString program = command.takeFirst();
    platform.runner->run(program, command, [this](const CommandRunner::Result &result) {
        if (publishSucceeded(result)) {
            flash("Store に出しました", true);
            return;
        }
        flash("出せませんでした", false);
        // The window is gone by now: the one left to tell is the terminal or the journal.
        if (result.stopped)
            std::fputs("Orbel Composer: Store に出す途中で閉じたので、出すコマンドを止めました。"
                       "出せていません\n", stderr);
    });
}
