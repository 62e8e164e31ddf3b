/*
 * Drives XdgUrlOpener through the installed xdg-open from end to end. The test builds a throwaway
 * HOME with its own XDG data and config folders, registers a shell-script handler for the orbels
 * scheme through xdg-mime, opens a URL and waits for the handler to write what it received. The
 * received text is compared byte for byte, so any quoting or rewriting of the URL along the way
 * fails the test.
 */
#include "store/urlopener.h"

#include "scopedenv.h"
#include "waitfor.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE in a void helper returns only from the helper, not from the test. Permissions are
// set after close, and only when some are given; the default keeps the mode the file was created
// with.
void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

} // namespace

// The whole road through the desktop: a handler registered for the scheme in a
// private data folder receives the URL from the real xdg-open, untouched.
TEST(XdgUrlOpener, HandsTheUrlToTheRegisteredSchemeHandler)
{
    // The test skips rather than fails without the tools, since it runs the real ones.
    if (QStandardPaths::findExecutable("xdg-open").isEmpty()
        || QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "xdg-open or xdg-mime is not installed";

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // HOME and both XDG folders point into the temporary folder, so the mime default written below
    // lands there and not in the user's own settings.
    ScopedEnv env;
    env.set("XDG_DATA_HOME", temp.filePath("data").toUtf8());
    env.set("XDG_CONFIG_HOME", temp.filePath("config").toUtf8());
    env.set("HOME", temp.path().toUtf8());
    env.set("DISPLAY", ":99"); // xdg-open asks scheme handlers only with a display
    // With no session or BROWSER named, xdg-open's choice rests on the scheme's mime default set
    // below.
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "WAYLAND_DISPLAY", "BROWSER"})
        env.unset(name);
    ASSERT_TRUE(QDir().mkpath(temp.filePath("data/applications")));
    ASSERT_TRUE(QDir().mkpath(temp.filePath("config")));

    const QString received = temp.filePath("received.txt");
    // The handler writes to received.part and then renames it, so the polling below never sees a
    // half-written received.txt. printf '%s' adds no newline, which keeps the comparison exact.
    writeFile(temp.filePath("handler.sh"),
              "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/received.part\" && "
              "mv \"$(dirname \"$0\")/received.part\" \"$(dirname \"$0\")/received.txt\"\n",
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    writeFile(temp.filePath("data/applications/orbels-test-handler.desktop"),
              "[Desktop Entry]\nType=Application\nName=Orbels test handler\nExec=" + temp.filePath("handler.sh").toUtf8()
                  + " %u\nMimeType=x-scheme-handler/orbels;\nNoDisplay=true\n");
    // xdg-mime must succeed (exit code 0) in recording the handler as the scheme's default.
    ASSERT_EQ(QProcess::execute("xdg-mime", {"default", "orbels-test-handler.desktop", "x-scheme-handler/orbels"}), 0);

    // The semicolon, $HOME, backticks and double quotes would change the received text if any
    // shell on the way evaluated the URL.
    const QString url = QStringLiteral("orbels://compose?d=eyJmb3JtYXQiOjJ9-_x; echo $HOME `id` \"q\"");
    XdgUrlOpener opener;
    ASSERT_TRUE(opener.open(url));
    // The handler may finish after open() returns, so the test polls for the renamed file for up
    // to 20 seconds.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(received); }, 20000));
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), url);
}
