// The store's folders, its start-up and saving.

#include "store/composer.h"

#include "store/settings.h"
#include "store/xdgdirs.h"

#include <QDir>

namespace {

QString madeFolder(const QString &path)
{
    QDir().mkpath(path); // a failure shows later, when the folder is used
    return path;
}

} // namespace

Composer::Places Composer::Places::fromEnvironment()
{
    return Places{Composer::folder(), Settings::defaultFile()};
}

Composer &Composer::shared()
{
    static Composer *const store = new Composer(Places::fromEnvironment());
    return *store;
}

QString Composer::folder() { return madeFolder(XdgDirs::dataHome() + QStringLiteral("/Orbel Composer")); }

QString Composer::extDir() { return madeFolder(XdgDirs::dataHome() + QStringLiteral("/Orbels/Extensions")); }

QString Composer::orbelRepo()
{
    static const QString repo = XdgDirs::home() + QStringLiteral("/work/hodomi");
    return repo;
}

void Composer::startUp()
{
    DraftsFolder::Loaded loaded = files_.load();
    drafts_ = std::move(loaded.drafts);
    target_ = Settings::load(places_.settingsFile).target;
    if (loaded.problem)
        flash(*loaded.problem, false);
}

void Composer::save()
{
    if (!persist_)
        return;
    if (const auto problem = files_.save(drafts_))
        flash(*problem, false);
    Settings{target_}.save(places_.settingsFile);
}
