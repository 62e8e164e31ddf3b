// orbel-standin-portal [dark|light|none]: a desktop of that colour scheme on
// the session bus, to try the window under by hand, until it is ended. Each
// line on its standard input ("dark", "light" or "none") changes the scheme
// as the desktop would.
//
//     dbus-run-session -- sh -c 'orbel-standin-portal dark & p=$!; sleep 1; ./run.sh; kill $p'

#include "standinportal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

std::optional<uint> schemeNamed(const QString &name)
{
    if (name == QLatin1String("dark"))
        return StandInPortal::kDark;
    if (name == QLatin1String("light"))
        return StandInPortal::kLight;
    if (name == QLatin1String("none"))
        return StandInPortal::kNoPreference;
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const std::optional<uint> first = schemeNamed(args.value(1, QStringLiteral("dark")));
    if (args.size() > 2 || !first) {
        std::fprintf(stderr, "usage: orbel-standin-portal [dark|light|none]\n");
        return 2;
    }
    StandInPortal portal(QDBusConnection::sessionBus(), *first);
    if (!portal.publish()) {
        std::fprintf(stderr, "orbel-standin-portal: no session bus, or a portal is there already\n");
        return 1;
    }
    QTextStream input(stdin);
    QSocketNotifier typed(0, QSocketNotifier::Read);
    QObject::connect(&typed, &QSocketNotifier::activated, &app, [&] {
        QString line;
        if (!input.readLineInto(&line)) {
            typed.setEnabled(false); // no more input: the scheme stays
            return;
        }
        if (const std::optional<uint> scheme = schemeNamed(line.trimmed()))
            portal.setScheme(*scheme);
        else
            std::fprintf(stderr, "orbel-standin-portal: say dark, light or none\n");
    });
    return app.exec();
}
