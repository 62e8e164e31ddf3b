// The desktop's colour scheme from the portal: what each value of the
// setting means, and a reader on a bus with a stand-in portal that the test
// sets and changes.

#include "views/components/colorschemeportal.h"

#include "store/waitfor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Puts a value inside one D-Bus variant; nesting it twice gives the portal's answer shape.
QVariant wrapped(const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); }

// The portal's settings interface, as far as the reader uses it.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // scheme is what Read answers for the colour-scheme key; reads counts every Read call, for any
    // key.
    explicit FakePortal(QDBusConnection bus) : bus_(std::move(bus)) {}
    uint scheme = 0;
    int reads = 0;

    // Registers the object before claiming the service name; either fails if already taken on the
    // bus.
    bool publish()
    {
        return bus_.registerObject(ColorSchemePortal::kPath, this, QDBusConnection::ExportAllSlots) &&
               bus_.registerService(ColorSchemePortal::kService);
    }
    // Updates the stored scheme only for the watched namespace and key, but emits the signal for
    // any pair, so the reader must filter by group and key itself.
    void change(const QString &group, const QString &key, uint value)
    {
        if (group == QLatin1String(ColorSchemePortal::kNamespace) && key == QLatin1String(ColorSchemePortal::kKey))
            scheme = value;
        QDBusMessage signal = QDBusMessage::createSignal(ColorSchemePortal::kPath, ColorSchemePortal::kInterface,
                                                         QStringLiteral("SettingChanged"));
        // The signal carries the value in a single variant, unlike Read's double wrapping.
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        bus_.send(signal);
    }

public slots:
    // As the portal answers: the value in a variant inside a variant.
    QDBusVariant Read(const QString &group, const QString &key)
    {
        ++reads;
        // Any other setting answers an empty string, which fromSetting treats as light.
        if (group != QLatin1String(ColorSchemePortal::kNamespace) || key != QLatin1String(ColorSchemePortal::kKey))
            return QDBusVariant(QString());
        return QDBusVariant(wrapped(scheme));
    }

private:
    QDBusConnection bus_;
};

// Skips quietly without a session bus unless ORBEL_REQUIRE_SESSION_BUS is set, which turns the
// absence into a failure.
bool onTheBus()
{
    if (QDBusConnection::sessionBus().isConnected())
        return true;
    if (qEnvironmentVariableIsSet("ORBEL_REQUIRE_SESSION_BUS"))
        ADD_FAILURE() << "no session bus although one was required";
    return false;
}

} // namespace

TEST(ColorSchemePortal, OnlyADarkPreferenceIsDark)
{
    // Only the value 1 is dark, signed or unsigned and at any variant depth; a text "1", an
    // unknown number or nothing is light.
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
    // A connection by a name never opened is not connected, so start has nothing to read and no
    // signal fires.
    ColorSchemePortal portal(QDBusConnection(QStringLiteral("not connected")));
    QSignalSpy changed(&portal, &ColorSchemePortal::schemeChanged);
    portal.start();
    EXPECT_EQ(portal.scheme(), ColorScheme::Light);
    EXPECT_EQ(changed.count(), 0);
}

// Runs for real under dbus-run-session (tests/CMakeLists.txt).
TEST(ColorSchemePortal, FollowsThePortalOnTheBus)
{
    if (!onTheBus())
        GTEST_SKIP() << "no session bus";
    // The stand-in portal has a connection of its own, as another process would.
    QDBusConnection portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    {
        // Scoped so the fake and its copy of the connection are gone before the named connection
        // is disconnected below.
        FakePortal fake(portalBus);
        fake.scheme = 1;
        ASSERT_TRUE(fake.publish());

        ColorSchemePortal portal(QDBusConnection::sessionBus());
        QSignalSpy changed(&portal, &ColorSchemePortal::schemeChanged);
        portal.start();
        ASSERT_TRUE(waitFor([&] { return portal.scheme() == ColorScheme::Dark; }));
        // Exactly one Read at start; the changes after it must arrive by signal, not by reading
        // again.
        EXPECT_EQ(fake.reads, 1);

        // Another setting changes nothing; the desktop turning light does.
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 2);
        // Right key in the wrong namespace, which must also be ignored.
        fake.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 2);
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2);
        ASSERT_TRUE(waitFor([&] { return portal.scheme() == ColorScheme::Light; }));
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
        ASSERT_TRUE(waitFor([&] { return portal.scheme() == ColorScheme::Dark; }));
        // Three emissions: light to dark at start, dark to light, light to dark; the two ignored
        // changes add none.
        ASSERT_EQ(changed.count(), 3);
        EXPECT_EQ(changed.at(1).at(0).value<ColorScheme>(), ColorScheme::Light);

        // Gives up the name and object before the fake is destroyed, so nothing on the bus is
        // routed to a deleted object.
        portalBus.unregisterService(ColorSchemePortal::kService);
        portalBus.unregisterObject(ColorSchemePortal::kPath);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

#include "colorschemeportal_test.moc"
