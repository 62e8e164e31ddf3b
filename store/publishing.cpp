#include "store/publishing.h"

#include "store/extensionbundle.h"
#include "store/userfolders.h"

#include <QFileInfo>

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

namespace Publishing {

bool canPublish()
{
    return QFileInfo(UserFolders::siteRepository() + QStringLiteral("/tools/build_site.py")).isFile();
}

QString publishedFolder(const Draft &d)
{
    return UserFolders::siteRepository() + QStringLiteral("/orbelext/u") + QString::fromStdString(ExtensionBundle::slug(d))
           + QStringLiteral(".orbelext");
}

QStringList publishCommand(const QString &repository)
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

bool publishSucceeded(const CommandRunner::Result &result)
{
    return result.started && result.exitedNormally && result.exitCode == 0
           && QString::fromUtf8(result.output).contains(QStringLiteral("Deployment complete"));
}

} // namespace Publishing
