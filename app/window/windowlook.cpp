#include "app/window/windowlook.h"

#include <QMetaEnum>
#include <QSettings>

namespace WindowLook {
namespace {

void readGroup(QSettings &conf, QPalette::ColorGroup group, Palette &out)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QStringList keys = conf.childKeys();
    for (const QString &key : keys) {
        bool known = false;
        const int role = roles.keyToValue(key.toLatin1().constData(), &known);
        const QColor colour(conf.value(key).toString());
        if (!known || !colour.isValid()) {
            out.unknown << conf.group() + QLatin1Char('/') + key;
            continue;
        }
        out.palette.setColor(group, static_cast<QPalette::ColorRole>(role), colour);
    }
}

} // namespace

Palette read(const QString &path, const QString &style)
{
    Palette out;
    QSettings conf(path, QSettings::IniFormat);
    conf.beginGroup(style + QStringLiteral("/Palette"));
    readGroup(conf, QPalette::All, out);
    const QStringList groups = conf.childGroups();
    for (const QString &group : groups) {
        conf.beginGroup(group);
        if (group == QStringLiteral("Normal"))
            readGroup(conf, QPalette::Normal, out);
        else if (group == QStringLiteral("Disabled"))
            readGroup(conf, QPalette::Disabled, out);
        else // not a group Qt reads
            out.unknown << conf.group();
        conf.endGroup();
    }
    conf.endGroup();
    return out;
}

QPalette palette()
{
    return read(kControlsConf).palette;
}

} // namespace WindowLook
