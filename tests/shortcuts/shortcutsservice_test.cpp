// The actions as a caller on the session bus sees them: a second connection
// of the test calls the service that the first one serves, so every call
// goes through the bus. The service claims the application's bus name, so
// these run only on the private bus that tests/CMakeLists.txt gives them
// (under dbus-run-session), never on the user's own session bus.

#include "shortcuts/shortcutshost.h"

#include "shortcuts/checkintents.h"

#include "intentsfixture.h"
#include "store/composer.h"
#include "store/draftsize.h"
#include "store/filepermissions.h"
#include "store/storefixture.h"
#include "store/waitfor.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaMethod>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace Shortcuts;

namespace {

const QString kRing = QStringLiteral(
    R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": "光る", "devices": ["ring"],
        "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]})");

class ShortcutsBus : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (!qEnvironmentVariableIsSet("ORBEL_REQUIRE_SESSION_BUS"))
            GTEST_SKIP() << "runs on a private session bus only";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus although one was required";
        start();
        host = std::make_unique<ShortcutsHost>([this]() -> Composer & { return *store; }, QDBusConnection::sessionBus());
        ASSERT_EQ(host->claim(), ShortcutsHost::Claim::Owned);
    }

    void TearDown() override
    {
        host.reset();
        StoreTest::TearDown();
    }

    //! The reply of one call through the bus, from the client's own connection.
    QDBusMessage call(const QString &method, const QVariantList &arguments,
                      const QString &interface = ShortcutsService::interfaceName())
    {
        QDBusMessage message = QDBusMessage::createMethodCall(ShortcutsService::serviceName(),
                                                              ShortcutsService::objectPath(), interface, method);
        message.setArguments(arguments);
        // Texts of megabytes pass the bus daemon twice, which takes long on a
        // loaded machine under the sanitizers: the wait bounds a hang, not speed.
        constexpr int kCallTimeoutMs = 120000;
        QDBusPendingCall pending = client().asyncCall(message, kCallTimeoutMs);
        EXPECT_TRUE(waitFor([&] { return pending.isFinished(); }, kCallTimeoutMs + 5000)) << method.toStdString();
        return pending.reply();
    }

    //! The one text a successful call returns.
    QString text(const QDBusMessage &reply)
    {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorName().toStdString() << ": "
                                                            << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toString();
    }

    static QDBusConnection client()
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("shortcuts-test-client"));
    }

    std::unique_ptr<ShortcutsHost> host;
};

QVariantMap none() { return {}; }

//! Counts the emissions of a signal (and keeps the last argument, when it has one).
template <typename Arg = int>
struct Seen {
    int count = 0;
    Arg last{};
    template <typename Sender, typename Signal>
    Seen(Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, [this](auto... args) {
            ++count;
            ((last = args), ...);
        });
    }
};

} // namespace

TEST_F(ShortcutsBus, ARuleProgramFromNewToRead)
{
    QString item = text(call("NewOrbel", {"ring", "光る", "sun.max", QVariantMap{{"color", "blue"}}}));
    item = text(call("AddRule", {item, "tap2", "light",
                                 QVariantMap{{"lightColor", "rainbow"}, {"lightPattern", "blink"},
                                             {"seconds", qlonglong(4)}}}));
    item = text(call("AddSchedule", {item, QVariantMap{{"kind", "every"}, {"every", 30}, {"to", qlonglong(30)}}}));
    const Draft d = resultDraft(IntentResult::done(item.toStdString()));
    EXPECT_EQ(d.color, "blue");
    ASSERT_EQ(d.rules2.size(), 1u);
    EXPECT_EQ(d.rules2[0].arg, 234);
    ASSERT_EQ(d.schedules.size(), 1u);
    EXPECT_EQ(d.schedules[0].min, 30);
    EXPECT_EQ(d.schedules[0].to, 23);

    EXPECT_EQ(text(call("CheckOrbel", {item})), "OK");
    EXPECT_EQ(text(call("ReadOrbel", {item})), "光る");
    ASSERT_NE(store->selected(), nullptr);
    EXPECT_EQ(store->selected()->rules2, d.rules2);
}

TEST_F(ShortcutsBus, AnExtensionAndAPlugin)
{
    QString ext = text(call("NewOrbel", {"tov", "t", "star", none()}));
    ext = text(call("AddControl", {ext, "choice", "Pick", "pick", QVariantMap{{"options", "a、b"}}}));
    ext = text(call("SetScript", {ext, "function go() {}"}));
    ext = text(call("SetPermissions", {ext, QVariantMap{{"network", "a.example"}, {"speech", true}}}));
    Draft d = resultDraft(IntentResult::done(ext.toStdString()));
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].options, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.script, "function go() {}");
    EXPECT_EQ(d.network, std::vector<std::string>{"a.example"});
    EXPECT_TRUE(d.speech);
    EXPECT_FALSE(d.ai);

    QString plugin = text(call("NewOrbel", {"zunt", "z", "star", none()}));
    plugin = text(call("SetZunt", {plugin, "ai", QVariantMap{{"input", "selection"}, {"text", "要約して"}}}));
    d = resultDraft(IntentResult::done(plugin.toStdString()));
    EXPECT_EQ(d.zuntKind, ZuntKind::ai);
    EXPECT_EQ(d.zuntInput, ZuntInput::selection);
    EXPECT_EQ(d.prompt, "要約して");
}

TEST_F(ShortcutsBus, ActionFailuresCarryTheirMessages)
{
    struct Row {
        const char *method;
        QVariantList arguments;
        const char *message;
    };
    const QString full = QString::fromStdString(
        R"({"target": "ring", "v": 2, "name": "x", "schedules": [)" +
        [] { std::string s; for (int i = 0; i < 7; ++i) s += std::string(i ? "," : "") + R"({"kind": "daily", "h": 1, "m": 0, "days": 0})"; return s; }() + "]}");
    const std::vector<Row> rows{
        {"AddControl", {"[]", "button", "a", "b", none()}, "Orbel の構成ではありません"},
        {"SetScript", {R"({"target": "watch"})", "x"}, "Orbel の構成ではありません"},
        {"SetPermissions", {"", none()}, "Orbel の構成ではありません"},
        {"SetZunt", {"abc", "script", none()}, "Orbel の構成ではありません"},
        {"AddRule", {"{", "tap2", "stop", none()}, "Orbel の構成ではありません"},
        {"AddSchedule", {full, none()}, "予定は 7 個まで"},
        {"ReadOrbel", {"abc"}, "Orbel Composer では読めません:\nJSON として読めません"},
    };
    for (const Row &row : rows) {
        const QDBusMessage reply = call(row.method, row.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << row.method;
        EXPECT_EQ(reply.errorName(), "app.orbelcomposer.Error.Failed") << row.method;
        EXPECT_EQ(reply.errorMessage().toStdString(), row.message) << row.method;
    }
    EXPECT_EQ(text(call("CheckOrbel", {"[1]"})), "JSON として読めません");
    EXPECT_TRUE(store->drafts().empty());
}

TEST_F(ShortcutsBus, ArgumentsThatDoNotFitAreInvalid)
{
    const QString tov = text(call("NewOrbel", {"tov", "t", "star", none()}));
    const QString shoe = text(call("NewOrbel", {"shoe", "s", "star", none()}));
    struct Row {
        const char *name;
        const char *method;
        QVariantList arguments;
    };
    const std::vector<Row> rows{
        {"target by its title", "NewOrbel", {"Pomo", "n", "s", none()}},
        {"unknown option", "NewOrbel", {"pomo", "n", "s", QVariantMap{{"colour", "red"}}}},
        {"unknown colour", "NewOrbel", {"pomo", "n", "s", QVariantMap{{"color", "teal"}}}},
        {"colour not a text", "NewOrbel", {"pomo", "n", "s", QVariantMap{{"color", 3}}}},
        {"control type", "AddControl", {tov, "Button", "a", "b", none()}},
        {"options not a text", "AddControl", {tov, "button", "a", "b", QVariantMap{{"options", QStringList{"a"}}}}},
        {"switch not a boolean", "SetPermissions", {tov, QVariantMap{{"speech", 1}}}},
        {"plugin input", "SetZunt", {tov, "ai", QVariantMap{{"input", "file"}}}},
        {"event", "AddRule", {shoe, "Tap2", "light", none()}},
        {"action", "AddRule", {shoe, "tap2", "blink", none()}},
        {"seconds as text", "AddRule", {shoe, "tap2", "light", QVariantMap{{"seconds", "4"}}}},
        {"seconds as fraction", "AddRule", {shoe, "tap2", "light", QVariantMap{{"seconds", 4.0}}}},
        {"count beyond 64 bits", "AddRule", {shoe, "tap2", "timer", QVariantMap{{"count", qulonglong(1) << 63}}}},
        {"wrapped in a variant", "AddRule", {shoe, "tap2", "timer", QVariantMap{{"count", QVariant::fromValue(QDBusVariant(3))}}}},
        {"schedule kind", "AddSchedule", {shoe, QVariantMap{{"kind", "weekly"}}}},
        {"weekdays as a number", "AddSchedule", {shoe, QVariantMap{{"weekdays", 1}}}},
    };
    for (const Row &row : rows) {
        const QDBusMessage reply = call(row.method, row.arguments);
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs") << row.name;
    }
    // A call of the wrong signature never reaches the action.
    EXPECT_EQ(call("CheckOrbel", {3}).type(), QDBusMessage::ErrorMessage);
}

TEST_F(ShortcutsBus, NumbersAtTheEndsOfTheirTypesAreClamped)
{
    const QString shoe = text(call("NewOrbel", {"shoe", "s", "star", none()}));
    const qlonglong lowest = std::numeric_limits<qlonglong>::min();
    const qlonglong highest = std::numeric_limits<qlonglong>::max();
    QString item = text(call("AddRule", {shoe, "still", "timer",
                                         QVariantMap{{"count", lowest}, {"eventValue", highest}, {"timerNumber", lowest}}}));
    item = text(call("AddRule", {item, "steps", "timer",
                                 QVariantMap{{"count", highest}, {"eventValue", lowest}, {"timerNumber", uint(4000000000u)}}}));
    item = text(call("AddRule", {item, "tap2", "vibrate", QVariantMap{{"count", uchar(255)}, {"vibPattern", "sos"}}}));
    const Draft d = resultDraft(IntentResult::done(item.toStdString()));
    ASSERT_EQ(d.rules2.size(), 3u);
    EXPECT_EQ(d.rules2[0], (Rule2{13, 7, 0, 4, 1}));
    EXPECT_EQ(d.rules2[1], (Rule2{14, 5, 0, 4, 3 * 64 + 63}));
    EXPECT_EQ(d.rules2[2], (Rule2{1, 0, 0, 2, 5 * 32 + 31}));
}

TEST_F(ShortcutsBus, HugeAndDeepTextsGetTheActionsOwnMessages)
{
    const QString huge = QString(R"({"target": "tov", "name": ")") + QString(9 * 1024 * 1024, 'a') + "\"}";
    EXPECT_EQ(call("SetScript", {huge, "x"}).errorMessage(), "Orbel の構成ではありません");
    EXPECT_EQ(text(call("CheckOrbel", {huge})), "JSON として読めません");
    const QString deep = QString(100000, '[') + QString(100000, ']');
    EXPECT_EQ(text(call("CheckOrbel", {deep})), "JSON として読めません");
    EXPECT_EQ(call("AddRule", {deep, "tap2", "stop", none()}).errorMessage(), "Orbel の構成ではありません");
    // A huge text that is not the configuration is refused as beyond the service's limits.
    const QString tov = text(call("NewOrbel", {"tov", "t", "star", none()}));
    EXPECT_EQ(call("SetScript", {tov, QString(9 * 1024 * 1024, 'x')}).errorName(),
              "org.freedesktop.DBus.Error.LimitsExceeded");
    // The service still answers.
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
}

TEST_F(ShortcutsBus, ReadSwitchesTheTargetAddsAndSelects)
{
    store->setTarget(Target::pomo);
    Seen<QUuid> imported(&host->service(), &ShortcutsService::draftImported);
    Seen wanted(&host->service(), &ShortcutsService::windowWanted);

    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    EXPECT_EQ(store->target(), Target::ring);
    ASSERT_NE(store->selected(), nullptr);
    EXPECT_EQ(store->selected()->name, "光る");
    ASSERT_EQ(imported.count, 1);
    EXPECT_EQ(imported.last, store->selected()->id);
    EXPECT_EQ(wanted.count, 1);
    EXPECT_TRUE(contents("drafts.json").contains("光る"));

    // The same text again: a second draft with an id of its own.
    const QUuid first = store->selected()->id;
    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    EXPECT_EQ(store->drafts().size(), 2u);
    EXPECT_NE(store->selected()->id, first);
}

TEST_F(ShortcutsBus, AFailedReadChangesNothing)
{
    store->setTarget(Target::pomo);
    store->newDraft();
    const auto drafts = store->drafts();
    const auto selection = store->selectedID();
    const QByteArray saved = contents("drafts.json");
    Seen wanted(&host->service(), &ShortcutsService::windowWanted);

    const QString unnamed = QString(kRing).replace("光る", " ");
    const QDBusMessage reply = call("ReadOrbel", {unnamed});
    EXPECT_EQ(reply.errorName(), "app.orbelcomposer.Error.Failed");
    EXPECT_TRUE(reply.errorMessage().startsWith("Orbel Composer では読めません:\n"));
    EXPECT_TRUE(reply.errorMessage().contains("名前がありません"));
    EXPECT_EQ(store->drafts(), drafts);
    EXPECT_EQ(store->selectedID(), selection);
    EXPECT_EQ(store->target(), Target::pomo);
    EXPECT_EQ(contents("drafts.json"), saved);
    EXPECT_EQ(wanted.count, 0);
}

TEST_F(ShortcutsBus, AReadIsAnsweredOnceItsDraftIsOnDisk)
{
    store->setSaving(Composer::Saving::onWriterThread);
    for (const char *name : {"一つ目", "二つ目", "三つ目"}) {
        EXPECT_EQ(text(call("ReadOrbel", {QString(kRing).replace("光る", name)})), name);
        EXPECT_TRUE(contents("drafts.json").contains(name)) << "saved before the caller heard back";
    }
}

TEST_F(ShortcutsBus, AReadUnderAModalDialogIsSavedAtOnceAndShownWhenTheDialogCloses)
{
    bool modal = true;
    int looks = 0;
    host->service().setModalCheck([&] {
        ++looks;
        return modal;
    });
    store->setTarget(Target::pomo);
    Seen<QUuid> imported(&host->service(), &ShortcutsService::draftImported);
    Seen wanted(&host->service(), &ShortcutsService::windowWanted);

    // The caller hears back at once, however long the dialog stays open: the draft is on disk.
    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    EXPECT_TRUE(contents("drafts.json").contains("光る"));
    // A text that gives no draft fails at once too, and never waits.
    EXPECT_EQ(call("ReadOrbel", {"abc"}).errorName(), "app.orbelcomposer.Error.Failed");
    EXPECT_EQ(host->service().importsWaiting(), 1u);
    // Several looks at the dialog later, nothing moves under it.
    const int looked = looks;
    ASSERT_TRUE(waitFor([&] { return looks >= looked + 3; }));
    EXPECT_EQ(store->drafts().size(), 1u);
    EXPECT_EQ(store->target(), Target::pomo);
    EXPECT_EQ(store->selected(), nullptr);
    EXPECT_EQ(wanted.count, 0);
    // The other actions keep answering meanwhile.
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");

    modal = false;
    ASSERT_TRUE(waitFor([&] { return store->target() == Target::ring; }));
    ASSERT_NE(store->selected(), nullptr);
    EXPECT_EQ(store->selected()->name, "光る");
    EXPECT_EQ(imported.count, 1);
    EXPECT_EQ(imported.last, store->selected()->id);
    EXPECT_EQ(wanted.count, 1);
    EXPECT_EQ(host->service().importsWaiting(), 0u);
}

namespace {

// What keeps an import off the disk: the call fails with why, and the status says the same.
struct ImportObstacle {
    const char *name;
    std::function<void(const QString &folder)> make;
    const char *reason;
};

class ShortcutsBusFailedSaves : public ShortcutsBus, public testing::WithParamInterface<ImportObstacle> {};

TEST_P(ShortcutsBusFailedSaves, FailTheReadWithTheirReason)
{
    const ObeyFilePermissions asAnyUser;
    host.reset();
    GetParam().make(places.folder);
    start();
    store->setSaving(Composer::Saving::onWriterThread);
    host = std::make_unique<ShortcutsHost>([this]() -> Composer & { return *store; }, QDBusConnection::sessionBus());
    ASSERT_EQ(host->claim(), ShortcutsHost::Claim::Owned);

    const QDBusMessage reply = call("ReadOrbel", {kRing});
    const std::string expected = "保存できません: drafts.json を書けません (" + path("drafts.json").toStdString() + "): "
                                 + GetParam().reason;
    EXPECT_EQ(reply.errorName(), "app.orbelcomposer.Error.Failed");
    EXPECT_EQ(reply.errorMessage().toStdString(), expected);
    EXPECT_EQ(store->status(), expected) << "the window's status says the same";
    ::chmod(QFile::encodeName(places.folder).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ShortcutsBusFailedSaves,
    testing::Values(
        ImportObstacle{"readOnlyFile",
                       [](const QString &folder) {
                           QFile file(folder + "/drafts.json");
                           ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                           file.write("[]");
                           file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
                       },
                       "書き込みが許されていません"},
        ImportObstacle{"readOnlyFolder",
                       [](const QString &folder) {
                           ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
                       },
                       "書き込みが許されていません"},
        ImportObstacle{"fifo",
                       [](const QString &folder) {
                           ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/drafts.json").constData(), 0600), 0);
                       },
                       "普通のファイルではありません"},
        ImportObstacle{"folder", [](const QString &folder) { ASSERT_TRUE(QDir().mkpath(folder + "/drafts.json")); },
                       "フォルダーです"}),
    [](const testing::TestParamInfo<ImportObstacle> &row) { return std::string(row.param.name); });

} // namespace

TEST_F(ShortcutsBus, AReadThatWouldTakeTheDraftsFilePastItsSizeFailsAndChangesNothing)
{
    Draft big = Draft::blank(Target::tov);
    big.script.clear();
    big.script.assign(DraftsFolder::maxChangeBytes - 2 - DraftSize::of(big) - 16, 'x');
    store->setDrafts({big});
    store->save();
    const QByteArray saved = contents("drafts.json");
    store->setTarget(Target::pomo);

    const QDBusMessage reply = call("ReadOrbel", {kRing});
    EXPECT_EQ(reply.errorName(), "app.orbelcomposer.Error.Failed");
    EXPECT_EQ(reply.errorMessage(), "drafts.json が 60 MiB を超えてしまうので、この変更はしません");
    EXPECT_EQ(store->drafts().size(), 1u);
    EXPECT_EQ(store->target(), Target::pomo);
    EXPECT_EQ(contents("drafts.json"), saved);
}

TEST_F(ShortcutsBus, OffersTheAppShortcuts)
{
    const QDBusMessage reply =
        call("Get", {ShortcutsService::interfaceName(), "AppShortcuts"}, "org.freedesktop.DBus.Properties");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const QDBusArgument argument = reply.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    EXPECT_EQ(argument.currentSignature(), "a(sss)");
    AppShortcutList list;
    argument >> list;
    const auto expected = appShortcuts();
    ASSERT_EQ(list.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[qsizetype(i)].phrase.toStdString(), expected[i].phrase);
        EXPECT_EQ(list[qsizetype(i)].shortTitle.toStdString(), expected[i].shortTitle);
        EXPECT_EQ(list[qsizetype(i)].symbol.toStdString(), expected[i].symbol);
    }
    EXPECT_EQ(list[0].shortTitle, "Orbel を読む");
}

TEST_F(ShortcutsBus, ASecondStartFindsTheNameTakenAndRaisesTheFirst)
{
    Seen wanted(&host->service(), &ShortcutsService::windowWanted);
    // A second process, as far as the bus can tell: a connection of its own.
    bool storeMade = false;
    QDBusConnection second = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "shortcuts-test-second");
    ShortcutsHost secondHost([&]() -> Composer & { storeMade = true; return *store; }, second);
    EXPECT_EQ(secondHost.claim(), ShortcutsHost::Claim::Taken);

    // Its blocking call needs the first to answer on this same thread, so ask on the side.
    QDBusMessage activate = QDBusMessage::createMethodCall(ShortcutsService::serviceName(),
                                                           ShortcutsService::objectPath(),
                                                           "org.freedesktop.Application", "Activate");
    activate << QVariantMap();
    QDBusPendingCall pending = second.asyncCall(activate);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(wanted.count, 1);
    EXPECT_FALSE(storeMade); // handing over never loads the drafts
    QDBusConnection::disconnectFromBus("shortcuts-test-second");
}

TEST_F(ShortcutsBus, TheServiceOnlyProcessEndsAfterAQuietSpell)
{
    Seen ended(host.get(), &ShortcutsHost::quietEnded);
    const std::chrono::milliseconds quiet{1500};
    host->quitWhenQuiet(quiet);
    waitFor([] { return false; }, 500);
    QElapsedTimer sinceCall;
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
    sinceCall.start();
    ASSERT_TRUE(waitFor([&] { return ended.count > 0; }, 10000));
    // Counted from the call, not from the start (timers may fire a little early).
    EXPECT_GE(sinceCall.elapsed(), quiet.count() * 9 / 10);

    host->quitWhenQuiet(std::chrono::milliseconds(200));
    host->stayOpen();
    EXPECT_FALSE(host->quietCounting()) << "nothing is left to end the process";
    runPendingEvents();
    EXPECT_EQ(ended.count, 1);
}

TEST_F(ShortcutsBus, TheCheckStopsAScriptThatNeverEnds)
{
    QString item = text(call("NewOrbel", {"tov", "t", "star", none()}));
    item = text(call("AddControl", {item, "button", "Go", "go", none()}));
    item = text(call("SetScript", {item, "while (true) {}"}));
    const QString problems = text(call("CheckOrbel", {item}));
    EXPECT_TRUE(problems.contains("スクリプト")) << problems.toStdString();
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
}
