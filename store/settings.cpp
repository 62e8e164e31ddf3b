#include "store/settings.h"

#include "store/xdgdirs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString targetKey = QStringLiteral("target");
}

QString Settings::defaultFile()
{
    return XdgDirs::configHome() + QStringLiteral("/Orbel Composer/settings.conf");
}

Settings Settings::load(const QString &file)
{
    Settings settings;
    const QSettings stored(file, QSettings::IniFormat);
    const QVariant value = stored.value(targetKey);
    if (value.typeId() == QMetaType::QString) {
        if (const auto target = Target::fromRaw(value.toString().toStdString()))
            settings.target = *target;
    }
    return settings;
}

bool Settings::save(const QString &file) const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings stored(file, QSettings::IniFormat);
    stored.setValue(targetKey, QString::fromUtf8(target.raw().data(), static_cast<qsizetype>(target.raw().size())));
    stored.sync();
    return stored.status() == QSettings::NoError;
}
