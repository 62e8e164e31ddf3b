/*
 * Fits the window's first and least sizes into the primary screen's available area.
 */
#include "app/window/windowsizes.h"

#include <QGuiApplication>
#include <QScreen>

namespace WindowFit {

namespace {

QSize within(QSize wanted, QSize available)
{
    // An empty area leaves the wanted size whole; otherwise each side is capped, so 1280 by 900 in
    // 1366 by 728 gives 1280 by 728.
    return available.isEmpty() ? wanted : wanted.boundedTo(available);
}

} // namespace

QSize first(QSize available) { return within(kFirst, available); }
QSize minimum(QSize available) { return within(kLeast, available); }

} // namespace WindowFit

QSize WindowSizes::available()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    return screen->availableGeometry().size();
}
