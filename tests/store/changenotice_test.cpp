#include "store/changenotice.h"

#include "waitfor.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(ChangeNotice, IsNamedAfterThePrefix)
{
    EXPECT_EQ(DBusChangeNotice::interface() + "." + DBusChangeNotice::member(), "app.orbelcomposer.orbels.changed");
    EXPECT_EQ(DBusChangeNotice::path(), "/app/orbelcomposer");
}

// Another process on the same bus sees the signal, as the Orbels application
// would. Runs for real under dbus-run-session (tests/CMakeLists.txt); where
// the process has no session bus it can only skip, unless a bus is required.
TEST(ChangeNotice, ArrivesOnTheSessionBus)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        if (qEnvironmentVariableIsSet("ORBEL_REQUIRE_SESSION_BUS"))
            FAIL() << "no session bus although one was required";
        GTEST_SKIP() << "no session bus";
    }
    if (QStandardPaths::findExecutable("dbus-monitor").isEmpty())
        GTEST_SKIP() << "dbus-monitor is not installed";

    QProcess monitor;
    monitor.setProcessChannelMode(QProcess::SeparateChannels);
    monitor.start("dbus-monitor", {"--session", "type='signal',path='" + DBusChangeNotice::path() + "'"});
    ASSERT_TRUE(monitor.waitForStarted());
    QByteArray seen;
    const auto read = [&] {
        seen += monitor.readAllStandardOutput();
        return seen;
    };
    // The monitor says it is in place with the bus's own name signals.
    ASSERT_TRUE(waitFor([&] { return read().contains("member=NameLost"); }));

    DBusChangeNotice notice;
    ASSERT_TRUE(notice.post());
    ASSERT_TRUE(notice.post());
    const QByteArray expected = "path=/app/orbelcomposer; interface=app.orbelcomposer.orbels; member=changed";
    EXPECT_TRUE(waitFor([&] { return read().count(expected) == 2; })) << seen.toStdString();

    monitor.kill();
    monitor.waitForFinished();
}
