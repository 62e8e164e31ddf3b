#pragma once
// Publishing an extension to the web store: where its folder goes in the
// site repository (UserFolders::siteRepository), the repository's
// build-and-deploy command, and how that command tells it succeeded.

#include "model/draft.h"
#include "store/commandrunner.h"

#include <QString>
#include <QStringList>

namespace Publishing {

//! Whether the site repository has its build script.
bool canPublish();
QString publishedFolder(const Draft &draft);
//! Program and arguments of the build-and-deploy command for `repository`.
QStringList publishCommand(const QString &repository);
bool publishSucceeded(const CommandRunner::Result &result);

} // namespace Publishing
