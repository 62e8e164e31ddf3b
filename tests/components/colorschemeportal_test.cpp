// The desktop's colour scheme from the portal: what each value of the
// setting means, and a reader on a bus with a stand-in portal that the test
// sets and changes.

#include "views/components/colorschemeportal.h"

#include "standin/standinportal.h"
#include "store/waitfor.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QVariant wrapped(const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); }

bool onTheBus()
{
    if (QDBusConnection::sessionBus().isConnected())
        return true;
    if (qEnvironmentVariableIsSet("ORBEL_REQUIRE_SESSION_BUS"))
        ADD_FAILURE() << "no session bus although one was required";
    return false;
}

} // namespace

// Runs for real under dbus-run-session (tests/CMakeLists.txt). First in the
// file, so that it meets the reader before any other test has used a D-Bus
// variant: the reader must make the type known itself.
TEST(ColorSchemePortal, FollowsThePortalOnTheBus)
{
    if (!onTheBus())
        GTEST_SKIP() << "no session bus";
    // The stand-in portal has a connection of its own, as another process would.
    QDBusConnection portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    {
        StandInPortal desktop(portalBus, StandInPortal::kDark);
        ASSERT_TRUE(desktop.publish());

        ColorSchemePortal portal(QDBusConnection::sessionBus());
        QSignalSpy changed(&portal, &ColorSchemePortal::schemeChanged);
        portal.start();
        ASSERT_TRUE(waitFor([&] { return portal.scheme() == ColorScheme::Dark; }));
        EXPECT_EQ(desktop.reads(), 1);

        // Another setting changes nothing; the desktop turning light does.
        desktop.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 2);
        desktop.announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 2);
        desktop.setScheme(StandInPortal::kLight);
        ASSERT_TRUE(waitFor([&] { return portal.scheme() == ColorScheme::Light; }));
        desktop.setScheme(StandInPortal::kDark);
        ASSERT_TRUE(waitFor([&] { return portal.scheme() == ColorScheme::Dark; }));
        ASSERT_EQ(changed.count(), 3);
        EXPECT_EQ(changed.at(1).at(0).value<ColorScheme>(), ColorScheme::Light);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

TEST(ColorSchemePortal, OnlyADarkPreferenceIsDark)
{
    const struct {
        const char *name;
        QVariant value;
        ColorScheme scheme;
    } cases[] = {
        {"prefers dark", QVariant(1u), ColorScheme::Dark},
        {"prefers light", QVariant(2u), ColorScheme::Light},
        {"no preference", QVariant(0u), ColorScheme::Light},
        {"a number of no meaning", QVariant(7u), ColorScheme::Light},
        {"a signed one", QVariant(1), ColorScheme::Dark},
        {"in one variant", wrapped(1u), ColorScheme::Dark},
        {"in two variants", wrapped(wrapped(1u)), ColorScheme::Dark},
        {"a text", wrapped(QStringLiteral("1")), ColorScheme::Light},
        {"nothing", QVariant(), ColorScheme::Light},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorSchemePortal::fromSetting(c.value), c.scheme) << c.name;
}

TEST(ColorSchemePortal, NoBusLeavesTheLookLight)
{
    ColorSchemePortal portal(QDBusConnection(QStringLiteral("not connected")));
    QSignalSpy changed(&portal, &ColorSchemePortal::schemeChanged);
    portal.start();
    EXPECT_EQ(portal.scheme(), ColorScheme::Light);
    EXPECT_EQ(changed.count(), 0);
}

