// The Shortcuts service beside the real window, as the window start wires
// them: the application's own opener makes the window, and a caller on the
// session bus imports into the store it shows. Runs on a private bus under an
// X server of its own (onthebus.sh); a second start is the real executable.

#include "window/windowfixture.h"

#include "app/start/busstart.h"
#include "app/start/dialogpanels.h"
#include "app/window/windowstart.h"
#include "shortcuts/shortcutshost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>

using Shortcuts::ShortcutsHost;
using Shortcuts::ShortcutsService;

namespace {

const QString kRing = QStringLiteral(
    R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": "届いた輪", "devices": ["ring"],
        "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]})");

// How long a real start of the executable (under the sanitizers, on a machine
// that may be loaded many times over) may take before the test calls it lost.
constexpr int kProcessBoundMs = 240000;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class WindowOnTheBus : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!qEnvironmentVariableIsSet("ORBEL_REQUIRE_SESSION_BUS"))
            GTEST_SKIP() << "runs on a private session bus only";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        host_ = std::make_unique<ShortcutsHost>([this]() -> Composer & { return store(); },
                                                QDBusConnection::sessionBus());
    }

    void TearDown() override
    {
        open_ = nullptr; // the window and its engine go with the opener
        host_.reset();
        WindowTest::TearDown();
    }

    //! The window as the window start opens it.
    void openWindow()
    {
        ASSERT_EQ(host_->claim(), ShortcutsHost::Claim::Owned);
        open_ = WindowStart::opener([this]() -> Composer & { return store(); });
        ASSERT_TRUE(open_(*host_));
        BusStart::openOnWish(*host_, open_);
        QQuickWindow *shown = nullptr;
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (w->objectName() == "mainWindow")
                shown = qobject_cast<QQuickWindow *>(w);
        adopt(shown);
    }

    //! Calls ReadOrbel from a connection of its own, as another process would.
    QDBusPendingCall read(const QString &orbel)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(ShortcutsService::serviceName(),
                                                              ShortcutsService::objectPath(),
                                                              ShortcutsService::interfaceName(), "ReadOrbel");
        message << orbel;
        // A loaded machine may take longer than the bus's default 25 s to bring a window up.
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, "window-bus-client")
            .asyncCall(message, kProcessBoundMs);
    }

    bool showsSelected(const QString &name)
    {
        for (QQuickItem *row : items("draftRow"))
            if (row->property("name").toString() == name)
                return row->property("selected").toBool() && texts("nameField") == QStringList{name};
        return false;
    }

    std::unique_ptr<ShortcutsHost> host_;
    BusStart::WindowOpener open_;
};

TEST_F(WindowOnTheBus, AReadWhileTheWindowRunsShowsTheImportSelected)
{
    Draft pomo = Draft::blank(Target::pomo);
    pomo.name = "ポモ";
    store().setTarget(Target::pomo);
    store().setDrafts({pomo});
    openWindow();
    ASSERT_TRUE(waitFor([&] { return showsSelected("ポモ"); }));
    EXPECT_NE(dynamic_cast<DialogPanels *>(store().platform.panels.get()), nullptr)
        << "the importers and the export ask through Qt's file dialogs";

    QDBusPendingCall pending = read(kRing);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
    ASSERT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage) << pending.reply().errorMessage().toStdString();
    EXPECT_EQ(pending.reply().arguments().value(0).toString(), "届いた輪");

    EXPECT_EQ(store().target(), Target::ring);
    EXPECT_TRUE(waitFor([&] { return texts("listTitle") == QStringList{"ZiZuva"}; }));
    EXPECT_TRUE(waitFor([&] { return showsSelected("届いた輪"); })) << texts("nameField").join(",").toStdString();
    shoot("bus-imported");
    EXPECT_TRUE(fileBytes(store().places().folder + "/drafts.json").contains("届いた輪")) << "on disk when answered";
}

TEST_F(WindowOnTheBus, AReadIsShownOnceThePublishConfirmationCloses)
{
    const QString repo = makeSiteRepository();
    Draft glm = Draft::blank(Target::glm);
    glm.name = "拡張";
    store().setTarget(Target::glm);
    store().setDrafts({glm});
    openWindow();
    ASSERT_TRUE(waitFor([&] { return shown("deliveryButton", "Store に出す") != nullptr; }));
    click(shown("deliveryButton", "Store に出す"));
    const auto *dialog = window()->findChild<QObject *>("publishDialog");
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));

    QDBusPendingCall pending = read(kRing);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); })) << "the caller is answered at once";
    EXPECT_EQ(pending.reply().arguments().value(0).toString(), "届いた輪");
    EXPECT_TRUE(fileBytes(store().places().folder + "/drafts.json").contains("届いた輪")) << "on disk when answered";
    // The service looks at the window's dialogs again and again meanwhile.
    auto *poll = host_->service().findChild<QTimer *>(QStringLiteral("modalPoll"));
    ASSERT_NE(poll, nullptr);
    int looks = 0;
    QObject::connect(poll, &QTimer::timeout, poll, [&] { ++looks; });
    ASSERT_TRUE(waitFor([&] { return looks >= 2; }));
    EXPECT_EQ(store().target(), Target::glm) << "nothing moves under the open confirmation";
    EXPECT_TRUE(showsSelected("拡張"));

    click(item("publishCancel"));
    ASSERT_TRUE(waitFor([&] { return store().target() == Target::ring; }));
    EXPECT_EQ(store().drafts().size(), 2u);
    EXPECT_TRUE(waitFor([&] { return showsSelected("届いた輪"); }));
    QDir(repo).removeRecursively();
}

TEST_F(WindowOnTheBus, AReadWhileTheUserTypesTakesNoKeysAndIsShownOnceTheFieldIsLeftAlone)
{
    Draft pomo = Draft::blank(Target::pomo);
    pomo.name = "ポモ";
    store().setTarget(Target::pomo);
    store().setDrafts({pomo});
    openWindow();
    ASSERT_TRUE(waitFor([&] { return showsSelected("ポモ"); }));
    click(item("nameField"));
    type("あい");

    // The window's clock, which the pause is measured by, stands still
    // meanwhile: for the window the keys keep coming.
    QDBusPendingCall pending = read(kRing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, kProcessBoundMs)) << "answered at once";
    ASSERT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage) << pending.reply().errorMessage().toStdString();
    EXPECT_EQ(pending.reply().arguments().value(0).toString(), "届いた輪");
    EXPECT_TRUE(fileBytes(store().places().folder + "/drafts.json").contains("届いた輪")) << "on disk when answered";
    auto *poll = host_->service().findChild<QTimer *>(QStringLiteral("modalPoll"));
    ASSERT_NE(poll, nullptr);
    int looks = 0;
    QObject::connect(poll, &QTimer::timeout, poll, [&] { ++looks; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return looks >= 2; }, kProcessBoundMs));
    type("うえ");
    EXPECT_EQ(store().target(), Target::pomo) << "nothing moves while the field is typed into";
    EXPECT_EQ(store().drafts().size(), 2u);
    EXPECT_EQ(store().find(pomo.id)->name, "ポモあいうえ") << "every key in the draft it was typed into";
    EXPECT_EQ(texts("nameField"), QStringList{"ポモあいうえ"});

    // Left alone for a moment: the window goes to the import.
    ASSERT_TRUE(waitFor([&] { return store().target() == Target::ring; }));
    EXPECT_TRUE(waitFor([&] { return showsSelected("届いた輪"); }));
    EXPECT_EQ(store().find(pomo.id)->name, "ポモあいうえ");
    EXPECT_TRUE(waitForSaved(pomo.id, "name", QStringLiteral("ポモあいうえ")));
}

TEST_F(WindowOnTheBus, ASecondStartRaisesTheWindowAndEnds)
{
    openWindow();
    store().newDraft();
    ASSERT_TRUE(waitFor([&] { return fileBytes(store().places().folder + "/drafts.json").contains("VoZivuz 1"); }));
    const QByteArray saved = fileBytes(store().places().folder + "/drafts.json");
    window()->hide();
    ASSERT_FALSE(window()->isVisible());

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(ORBEL_COMPOSER_EXE), {});
    // The second start asks this process, which must keep answering meanwhile.
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }, kProcessBoundMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return window()->isVisible(); })) << "the running window came up";
    EXPECT_EQ(fileBytes(store().places().folder + "/drafts.json"), saved) << "one store, one writer";
}

TEST_F(WindowOnTheBus, ATerminationRequestStillWritesThePendingSave)
{
    // The real executable's window start owns the bus name here, on the test's home.
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QStringLiteral(ORBEL_COMPOSER_EXE), {});
    ASSERT_TRUE(waitFor([&] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(ShortcutsService::serviceName());
    }, kProcessBoundMs));
    QDBusPendingCall pending = read(kRing);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }, kProcessBoundMs));
    ASSERT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage) << pending.reply().errorMessage().toStdString();

    // At once after the reply: the window ends through its event loop all the same.
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(waitFor([&] { return app.state() == QProcess::NotRunning; }, kProcessBoundMs));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << "ended through its event loop";
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_TRUE(fileBytes(store().places().folder + "/drafts.json").contains("届いた輪"));
}

namespace {

//! Waits until a process started with `start` owns the application's bus name.
bool ownsTheName()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(ShortcutsService::serviceName());
}

//! The children of process `pid` that run `program`.
std::vector<pid_t> childrenRunning(qint64 pid, const QString &program)
{
    std::vector<pid_t> found;
    QFile list(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!list.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &child : list.readAll().split(' ')) {
        if (child.trimmed().isEmpty())
            continue;
        if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(QString::fromLatin1(child.trimmed())))
            == QFileInfo(program).canonicalFilePath())
            found.push_back(static_cast<pid_t>(child.trimmed().toLongLong()));
    }
    return found;
}

} // namespace

TEST_F(WindowOnTheBus, ASecondWriterOnAnotherBusIsRefusedAndLosesNothingOfTheFirst)
{
    // The first window, on this test's bus, over the test's home.
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(QStringLiteral(ORBEL_COMPOSER_EXE), {});
    ASSERT_TRUE(waitFor([&] { return ownsTheName(); }, kProcessBoundMs));
    QDBusPendingCall one = read(QString(kRing).replace("届いた輪", "一つ目"));
    ASSERT_TRUE(waitFor([&] { return one.isFinished(); }, kProcessBoundMs));
    ASSERT_EQ(one.reply().type(), QDBusMessage::ReplyMessage) << one.reply().errorMessage().toStdString();

    // A second window and a second service, each on a session bus of its own, over the same data folder.
    // The window says why in a window too, which stays until it is answered (here: a termination signal).
    for (const QStringList &arguments : {QStringList{}, QStringList{"--service"}}) {
        QProcess second;
        second.start(QStringLiteral("dbus-run-session"), QStringList{"--", ORBEL_COMPOSER_EXE} + arguments);
        QByteArray said;
        ASSERT_TRUE(waitFor([&] {
            said += second.readAllStandardError();
            return said.contains("書けるのは一度に一つだけです") || second.state() == QProcess::NotRunning;
        }, kProcessBoundMs)) << arguments.join(' ').toStdString();
        if (arguments.isEmpty()) {
            EXPECT_EQ(second.state(), QProcess::Running) << "the refusal is shown until it is answered";
            for (const pid_t app : childrenRunning(second.processId(), QStringLiteral(ORBEL_COMPOSER_EXE)))
                ::kill(app, SIGTERM);
        }
        ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }, kProcessBoundMs));
        said += second.readAllStandardError();
        EXPECT_EQ(second.exitCode(), 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(said.contains("書けるのは一度に一つだけです")) << arguments.join(' ').toStdString();
    }

    QDBusPendingCall two = read(QString(kRing).replace("届いた輪", "二つ目"));
    ASSERT_TRUE(waitFor([&] { return two.isFinished(); }, kProcessBoundMs));
    ASSERT_EQ(two.reply().type(), QDBusMessage::ReplyMessage) << two.reply().errorMessage().toStdString();
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(waitFor([&] { return first.state() == QProcess::NotRunning; }, kProcessBoundMs));
    const QByteArray saved = fileBytes(store().places().folder + "/drafts.json");
    EXPECT_TRUE(saved.contains("一つ目"));
    EXPECT_TRUE(saved.contains("二つ目"));

    // With the first gone, the service on another bus may write: an import there lands beside the first two.
    // The service has a display, so the import brings up its window first: the call may wait for that
    // far longer than gdbus's own 25 s on a busy machine.
    const char *importThere = R"(
        "$0" --service &
        gdbus wait --session --timeout 240 app.orbelcomposer || exit 2
        gdbus call --session --timeout 240 --dest app.orbelcomposer --object-path /app/orbelcomposer \
          --method app.orbelcomposer.Shortcuts.ReadOrbel "$1"
        status=$?
        kill $! && wait
        exit $status)";
    QProcess later;
    later.setProcessChannelMode(QProcess::ForwardedChannels);
    later.start(QStringLiteral("dbus-run-session"),
                {"--", "sh", "-c", importThere, ORBEL_COMPOSER_EXE, QString(kRing).replace("届いた輪", "三つ目")});
    ASSERT_TRUE(waitFor([&] { return later.state() == QProcess::NotRunning; }, kProcessBoundMs));
    EXPECT_EQ(later.exitCode(), 0);
    const QByteArray all = fileBytes(store().places().folder + "/drafts.json");
    for (const char *name : {"一つ目", "二つ目", "三つ目"})
        EXPECT_TRUE(all.contains(name)) << name;
}

// Ended while saves fail (a termination signal): the reason on standard error, and status 1.
class EndedWhileSavesFail : public WindowOnTheBus, public testing::WithParamInterface<const char *> {};

TEST_P(EndedWhileSavesFail, SayWhyAndEndWithStatusOne)
{
    const QString drafts = store().places().folder + "/drafts.json";
    ASSERT_TRUE(QDir().mkpath(drafts)); // a folder in the drafts file's place: every save fails
    QProcess app;
    const QString mode = QString::fromUtf8(GetParam());
    app.start(QStringLiteral(ORBEL_COMPOSER_EXE), mode.isEmpty() ? QStringList{} : QStringList{mode});
    ASSERT_TRUE(waitFor([&] { return ownsTheName(); }, kProcessBoundMs));
    QDBusPendingCall pending = read(kRing);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }, kProcessBoundMs));
    EXPECT_EQ(pending.reply().type(), QDBusMessage::ErrorMessage);
    // The failure stays until a save goes through, and none will.
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(waitFor([&] { return app.state() == QProcess::NotRunning; }, kProcessBoundMs));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << "ended through its event loop";
    EXPECT_EQ(app.exitCode(), 1);
    const QByteArray said = app.readAllStandardError();
    EXPECT_TRUE(said.contains("保存できないまま終わります: 保存できません: drafts.json を書けません")) << said.toStdString();
    EXPECT_TRUE(said.contains("フォルダーです")) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Processes, EndedWhileSavesFail, testing::Values("", "--service"),
                         [](const testing::TestParamInfo<const char *> &row) {
                             return std::string(*row.param ? "service" : "window");
                         });

// kill -9 at once after the reply: an acknowledged import is on disk, whichever process took it.
class KilledAfterTheReply : public WindowOnTheBus, public testing::WithParamInterface<const char *> {};

TEST_P(KilledAfterTheReply, StillHasTheImport)
{
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString mode = QString::fromUtf8(GetParam());
    app.start(QStringLiteral(ORBEL_COMPOSER_EXE), mode.isEmpty() ? QStringList{} : QStringList{mode});
    ASSERT_TRUE(waitFor([&] { return ownsTheName(); }, kProcessBoundMs));
    for (const char *name : {"一つ目", "二つ目", "三つ目"}) {
        QDBusPendingCall pending = read(QString(kRing).replace("届いた輪", name));
        ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }, kProcessBoundMs));
        ASSERT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage) << pending.reply().errorMessage().toStdString();
    }
    ::kill(static_cast<pid_t>(app.processId()), SIGKILL);
    ASSERT_TRUE(waitFor([&] { return app.state() == QProcess::NotRunning; }, kProcessBoundMs));
    const QByteArray saved = fileBytes(store().places().folder + "/drafts.json");
    for (const char *name : {"一つ目", "二つ目", "三つ目"})
        EXPECT_TRUE(saved.contains(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Processes, KilledAfterTheReply, testing::Values("", "--service"),
                         [](const testing::TestParamInfo<const char *> &row) {
                             return std::string(*row.param ? "service" : "window");
                         });
