// The actions as a caller on the session bus sees them: a second connection
// of the test calls the service that the first one serves, so every call
// goes through the bus. The service claims the application's bus name, so
// these run only on the private bus that tests/CMakeLists.txt gives them
// (under dbus-run-session), never on the user's own session bus.

#include "shortcuts/shortcutshost.h"

#include "shortcuts/checkintents.h"

#include "components/fakeclock.h"
#include "intentsfixture.h"
#include "store/composer.h"
#include "store/draftsize.h"
#include "store/filepermissions.h"
#include "store/settings.h"
#include "store/storefixture.h"
#include "store/waitfor.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QMetaMethod>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace Shortcuts;

namespace {

// A small version-2 ring configuration with one rule, named 光る. The tests use it as a known-good
// text: CheckOrbel answers OK and ReadOrbel answers the name. Renamed with `QString::replace`, it
// gives distinct imports.
const QString kRing = QStringLiteral(
    R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": "光る", "devices": ["ring"],
        "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]})");

// Serves the shortcuts service over the StoreTest store on the session bus. Calls come from a
// separate named client connection.
class ShortcutsBus : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Without the variable every test skips; with it set, a missing bus is a failure rather
        // than a skip.
        if (!qEnvironmentVariableIsSet("ORBEL_REQUIRE_SESSION_BUS"))
            GTEST_SKIP() << "runs on a private session bus only";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus although one was required";
        // `start()` makes the store first; the host's factory lambda only dereferences it when a
        // call needs the Composer.
        start();
        host = std::make_unique<ShortcutsHost>([this]() -> Composer & { return *store; }, QDBusConnection::sessionBus());
        // Anything but Owned would mean another holder of the name, and the calls below would not
        // reach this host.
        ASSERT_EQ(host->claim(), ShortcutsHost::Claim::Owned);
    }

    void TearDown() override
    {
        // The host is destroyed before the store its lambda refers to.
        host.reset();
        StoreTest::TearDown();
    }

    // Texts of megabytes pass the bus daemon twice, which takes long on a
    // loaded machine under the sanitizers: the wait bounds a hang, not speed.
    static constexpr int kCallTimeoutMs = 120000;

    //! One call through the bus from the client's own connection, not waited for.
    QDBusPendingCall send(const QString &method, const QVariantList &arguments,
                          const QString &interface = ShortcutsService::interfaceName(),
                          int timeoutMs = kCallTimeoutMs)
    {
        // Addressed with the same service name, object path and interface constants the service
        // itself uses.
        QDBusMessage message = QDBusMessage::createMethodCall(ShortcutsService::serviceName(),
                                                              ShortcutsService::objectPath(), interface, method);
        message.setArguments(arguments);
        // `client()` is the second, named connection, so the message leaves through the bus daemon
        // and is served on `sessionBus()`.
        return client().asyncCall(message, timeoutMs);
    }

    //! The reply of one call through the bus, from the client's own connection.
    QDBusMessage call(const QString &method, const QVariantList &arguments,
                      const QString &interface = ShortcutsService::interfaceName(), int timeoutMs = kCallTimeoutMs)
    {
        QDBusPendingCall pending = send(method, arguments, interface, timeoutMs);
        // Polls until the call finishes, allowing five seconds past the call's own timeout so even
        // a timeout reply arrives; on failure the method name is printed.
        EXPECT_TRUE(waitFor([&] { return pending.isFinished(); }, timeoutMs + 5000)) << method.toStdString();
        // An unfinished call yields an invalid reply, which `text` and the error checks then
        // reject.
        return pending.reply();
    }

    //! The one text a successful call returns.
    QString text(const QDBusMessage &reply)
    {
        // On failure, prints the D-Bus error name and message instead of only an empty text.
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorName().toStdString() << ": "
                                                            << reply.errorMessage().toStdString();
        // `value(0)` gives an empty QVariant when there are no arguments, so an error reply
        // becomes an empty string.
        return reply.arguments().value(0).toString();
    }

    static QDBusConnection client()
    {
        // `connectToBus` with a name already in use returns that connection, so all calls share
        // one client connection.
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("shortcuts-test-client"));
    }

    //! Serves anew with a host that counts its quiet time on `quietClock`.
    void serveOnQuietClock()
    {
        // The old host goes first, so two hosts never serve at once and the new claim can still be
        // Owned.
        host.reset();
        host = std::make_unique<ShortcutsHost>(
            [this]() -> Composer & { return *store; }, QDBusConnection::sessionBus(),
            [this](std::chrono::milliseconds delay, std::function<void()> step) {
                // Each quiet-time step is queued on the fake clock, so the tests move time by hand
                // with `advance` instead of waiting.
                quietClock.after(delay.count(), std::move(step));
            });
        ASSERT_EQ(host->claim(), ShortcutsHost::Claim::Owned);
    }

    FakeClock quietClock; // outlives the host
    std::unique_ptr<ShortcutsHost> host;
};

// An empty options map for the methods whose last argument is a map of options.
QVariantMap none() { return {}; }

//! Counts the emissions of a signal (and keeps the last argument, when it has one).
template <typename Arg = int>
struct Seen {
    int count = 0;
    Arg last{};
    template <typename Sender, typename Signal>
    Seen(Sender *sender, Signal signal)
    {
        // The generic lambda accepts whatever the signal carries. The fold assigns each argument
        // to `last` in turn, so a one-argument signal leaves that argument in `last`, while a
        // signal with none only moves `count`.
        QObject::connect(sender, signal, [this](auto... args) {
            ++count;
            ((last = args), ...);
        });
    }
};

} // namespace

// Builds a ring draft through three calls. Each call takes the previous reply's text, so the JSON
// one action returns is the next action's input.
TEST_F(ShortcutsBus, ARuleProgramFromNewToRead)
{
    // Arguments are target raw value, name, symbol and an options map; here the map sets the
    // draft's colour.
    QString item = text(call("NewOrbel", {"ring", "光る", "sun.max", QVariantMap{{"color", "blue"}}}));
    item = text(call("AddRule", {item, "tap2", "light",
                                 QVariantMap{{"lightColor", "rainbow"}, {"lightPattern", "blink"},
                                             {"seconds", qlonglong(4)}}}));
    item = text(call("AddSchedule", {item, QVariantMap{{"kind", "every"}, {"every", 30}, {"to", qlonglong(30)}}}));
    // The last reply text is read back as a Draft so its fields can be checked directly.
    const Draft d = resultDraft(IntentResult::done(item.toStdString()));
    EXPECT_EQ(d.color, "blue");
    ASSERT_EQ(d.rules2.size(), 1u);
    // The three light options end up packed into the single `arg` of the one rule.
    EXPECT_EQ(d.rules2[0].arg, 234);
    ASSERT_EQ(d.schedules.size(), 1u);
    EXPECT_EQ(d.schedules[0].min, 30);
    // A `to` of 30 comes back as 23, so an end value beyond the range is limited, not refused.
    EXPECT_EQ(d.schedules[0].to, 23);

    // CheckOrbel only reports. ReadOrbel imports, answers with the draft's name and leaves that
    // draft selected in the store.
    EXPECT_EQ(text(call("CheckOrbel", {item})), "OK");
    EXPECT_EQ(text(call("ReadOrbel", {item})), "光る");
    ASSERT_NE(store->selected(), nullptr);
    EXPECT_EQ(store->selected()->rules2, d.rules2);
}

TEST_F(ShortcutsBus, AnExtensionAndAPlugin)
{
    QString ext = text(call("NewOrbel", {"tov", "t", "star", none()}));
    // One options text split on the Japanese comma 、 gives the two-element list {"a", "b"}.
    ext = text(call("AddControl", {ext, "choice", "Pick", "pick", QVariantMap{{"options", "a、b"}}}));
    ext = text(call("SetScript", {ext, "function go() {}"}));
    // `network` takes one host text and becomes a one-element list, and `speech` takes a boolean;
    // `ai`, never passed, stays false.
    ext = text(call("SetPermissions", {ext, QVariantMap{{"network", "a.example"}, {"speech", true}}}));
    Draft d = resultDraft(IntentResult::done(ext.toStdString()));
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].options, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.script, "function go() {}");
    EXPECT_EQ(d.network, std::vector<std::string>{"a.example"});
    EXPECT_TRUE(d.speech);
    EXPECT_FALSE(d.ai);

    QString plugin = text(call("NewOrbel", {"zunt", "z", "star", none()}));
    // The plugin's kind is a positional argument; its input and prompt text come through the
    // options map.
    plugin = text(call("SetZunt", {plugin, "ai", QVariantMap{{"input", "selection"}, {"text", "要約して"}}}));
    d = resultDraft(IntentResult::done(plugin.toStdString()));
    EXPECT_EQ(d.zuntKind, ZuntKind::ai);
    EXPECT_EQ(d.zuntInput, ZuntInput::selection);
    EXPECT_EQ(d.prompt, "要約して");
}

// These arguments have the right D-Bus types but content the action cannot use. They fail with the
// app's own error name and a Japanese message, unlike the InvalidArgs rows further down.
TEST_F(ShortcutsBus, ActionFailuresCarryTheirMessages)
{
    struct Row {
        const char *method;
        QVariantList arguments;
        const char *message;
    };
    // A ring configuration already holding seven daily schedules, built by joining seven copies
    // with commas; one more schedule hits the limit of seven.
    const QString full = QString::fromStdString(
        R"({"target": "ring", "v": 2, "name": "x", "schedules": [)" +
        [] { std::string s; for (int i = 0; i < 7; ++i) s += std::string(i ? "," : "") + R"({"kind": "daily", "h": 1, "m": 0, "days": 0})"; return s; }() + "]}");
    // Five different texts that are not a usable configuration all get the same message, whichever
    // action receives them.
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
    // CheckOrbel reports a parse problem as its ordinary reply text, not as an error reply.
    EXPECT_EQ(text(call("CheckOrbel", {"[1]"})), "JSON として読めません");
    // None of the failed calls left a draft in the store.
    EXPECT_TRUE(store->drafts().empty());
}

TEST_F(ShortcutsBus, ArgumentsThatDoNotFitAreInvalidAndSayWhyInJapanese)
{
    const QString tov = text(call("NewOrbel", {"tov", "t", "star", none()}));
    const QString shoe = text(call("NewOrbel", {"shoe", "s", "star", none()}));
    // The allowed events are listed in case order, which is event number order 1 to 19.
    const QString events = "tap2, fall, pass, roomIn, roomOut, onsenIn, onsenOut, pomoMessage, timer, lowBattery, "
                           "tap3, schedule, still, steps, charge, charged, find, boot, shake";
    // The allowed actions are listed in case order, which is not action number order: epaperNext
    // (3) precedes timer (4), and epaper (3) follows sound (5).
    const QString actions = "light, vibrate, epaperNext, timer, sound, epaper, timerStop, quiet, notify, nfcState, "
                            "mode, stop";
    const QString integer = "64 ビットの符号付き整数に収まる整数";
    struct Row {
        const char *name;
        const char *method;
        QVariantList arguments;
        QString message;
    };
    // Rows cover title-cased and unknown values, unknown option keys, wrong D-Bus types and a
    // count of 2^63, one past the signed 64-bit range. A float 4.0 and a variant wrapping 3 are
    // also refused though their values would fit, so only plain integer types pass.
    const std::vector<Row> rows{
        {"target by its title", "NewOrbel", {"Pomo", "n", "s", none()},
         "\"Pomo\" は target に使える値ではありません (使える値: shoe, ring, belt, pomo, zunt, tov, glm, snv)"},
        {"unknown option", "NewOrbel", {"pomo", "n", "s", QVariantMap{{"colour", "red"}}},
         "知らないオプションです: \"colour\" (使えるもの: color)"},
        {"unknown colour", "NewOrbel", {"pomo", "n", "s", QVariantMap{{"color", "teal"}}},
         "\"teal\" は color に使える値ではありません (使える値: pink, red, orange, green, blue, purple, gray)"},
        {"colour not a text", "NewOrbel", {"pomo", "n", "s", QVariantMap{{"color", 3}}},
         "オプション color には文字列 (s) を渡してください"},
        {"control type", "AddControl", {tov, "Button", "a", "b", none()},
         "\"Button\" は type に使える値ではありません (使える値: button, slider, toggle, text, choice)"},
        {"options not a text", "AddControl", {tov, "button", "a", "b", QVariantMap{{"options", QStringList{"a"}}}},
         "オプション options には文字列 (s) を渡してください"},
        {"switch not a boolean", "SetPermissions", {tov, QVariantMap{{"speech", 1}}},
         "オプション speech には真偽値 (b) を渡してください"},
        {"plugin input", "SetZunt", {tov, "ai", QVariantMap{{"input", "file"}}},
         "\"file\" は input に使える値ではありません (使える値: url, text, selection)"},
        {"event", "AddRule", {shoe, "Tap2", "light", none()},
         "\"Tap2\" は event に使える値ではありません (使える値: " + events + ")"},
        {"action", "AddRule", {shoe, "tap2", "blink", none()},
         "\"blink\" は action に使える値ではありません (使える値: " + actions + ")"},
        {"seconds as text", "AddRule", {shoe, "tap2", "light", QVariantMap{{"seconds", "4"}}},
         "オプション seconds には " + integer + "を渡してください"},
        {"seconds as fraction", "AddRule", {shoe, "tap2", "light", QVariantMap{{"seconds", 4.0}}},
         "オプション seconds には " + integer + "を渡してください"},
        {"count beyond 64 bits", "AddRule", {shoe, "tap2", "timer", QVariantMap{{"count", qulonglong(1) << 63}}},
         "オプション count には " + integer + "を渡してください"},
        {"wrapped in a variant", "AddRule", {shoe, "tap2", "timer", QVariantMap{{"count", QVariant::fromValue(QDBusVariant(3))}}},
         "オプション count には " + integer + "を渡してください"},
        {"schedule kind", "AddSchedule", {shoe, QVariantMap{{"kind", "weekly"}}},
         "\"weekly\" は kind に使える値ではありません (使える値: daily, every)"},
        {"weekdays as a number", "AddSchedule", {shoe, QVariantMap{{"weekdays", 1}}},
         "オプション weekdays には真偽値 (b) を渡してください"},
    };
    for (const Row &row : rows) {
        const QDBusMessage reply = call(row.method, row.arguments);
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs") << row.name;
        EXPECT_EQ(reply.errorMessage(), row.message) << row.name;
    }
    // A call of the wrong signature never reaches the action.
    EXPECT_EQ(call("CheckOrbel", {3}).type(), QDBusMessage::ErrorMessage);
}

// Integers at the extremes of their D-Bus types are accepted, and each lands on a value in its
// field's range rather than being refused.
TEST_F(ShortcutsBus, NumbersAtTheEndsOfTheirTypesAreClamped)
{
    const QString shoe = text(call("NewOrbel", {"shoe", "s", "star", none()}));
    const qlonglong lowest = std::numeric_limits<qlonglong>::min();
    const qlonglong highest = std::numeric_limits<qlonglong>::max();
    // The first rule puts count and timerNumber at the lowest signed 64-bit value and eventValue
    // at the highest; the second swaps them.
    QString item = text(call("AddRule", {shoe, "still", "timer",
                                         QVariantMap{{"count", lowest}, {"eventValue", highest}, {"timerNumber", lowest}}}));
    item = text(call("AddRule", {item, "steps", "timer",
                                 QVariantMap{{"count", highest}, {"eventValue", lowest}, {"timerNumber", uint(4000000000u)}}}));
    item = text(call("AddRule", {item, "tap2", "vibrate", QVariantMap{{"count", uchar(255)}, {"vibPattern", "sos"}}}));
    const Draft d = resultDraft(IntentResult::done(item.toStdString()));
    ASSERT_EQ(d.rules2.size(), 3u);
    // Fields follow kRing's order ev, evArg, cond, act, arg. ev 13 and 14 are still and steps by
    // their place in the event list, and act 4 is timer. 63 and 31 are the all-ones values of 6
    // and 5 bits in the summed args.
    EXPECT_EQ(d.rules2[0], (Rule2{13, 7, 0, 4, 1}));
    EXPECT_EQ(d.rules2[1], (Rule2{14, 5, 0, 4, 3 * 64 + 63}));
    EXPECT_EQ(d.rules2[2], (Rule2{1, 0, 0, 2, 5 * 32 + 31}));
}

TEST_F(ShortcutsBus, TextsLongerThanTheActionsTakeAreInvalidAndDeepOnesGetTheActionsOwnMessages)
{
    const QString tov = text(call("NewOrbel", {"tov", "t", "star", none()}));
    // The 8 MiB per-string limit, measured in UTF-8 bytes.
    constexpr qsizetype limit = 8 * 1024 * 1024;
    // Counted in UTF-8: a text of fewer units can be too long, and one of exactly the limit is not.
    const QString threeByteUnits = QString(limit / 3 + 1, QChar(0x3042));
    struct Row {
        const char *name;
        const char *method;
        QVariantList arguments;
        bool fits;
    };
    // Every kind of string position is tried: a whole configuration, an import, a script, a text
    // inside the options map and a name.
    const std::vector<Row> rows{
        {"configuration text", "CheckOrbel", {QString(limit + 1, 'a')}, false},
        {"import", "ReadOrbel", {QString(limit + 1, 'a')}, false},
        {"script", "SetScript", {tov, QString(limit + 1, 'x')}, false},
        {"script in three-byte characters", "SetScript", {tov, threeByteUnits}, false},
        {"option text", "SetZunt", {tov, "ai", QVariantMap{{"text", QString(limit + 1, 'x')}}}, false},
        {"name", "NewOrbel", {"tov", QString(limit + 1, 'n'), "star", none()}, false},
        {"script of exactly the limit", "SetScript", {tov, QString(limit, 'x')}, true},
    };
    for (const Row &row : rows) {
        const QDBusMessage reply = call(row.method, row.arguments);
        if (row.fits) {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << row.name;
            continue;
        }
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs") << row.name;
        EXPECT_EQ(reply.errorMessage(), "呼び出しの文字列が、アクションの受け取れる長さ (8 MiB) を超えています") << row.name;
    }
    // 200,000 characters of bracket nesting stay under the size limit. CheckOrbel still answers
    // with its parse message, and AddRule with the not-a-configuration message.
    const QString deep = QString(100000, '[') + QString(100000, ']');
    EXPECT_EQ(text(call("CheckOrbel", {deep})), "JSON として読めません");
    EXPECT_EQ(call("AddRule", {deep, "tap2", "stop", none()}).errorMessage(), "Orbel の構成ではありません");
    // The service still answers, and refused imports left nothing.
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
    EXPECT_TRUE(store->drafts().empty());
}

TEST_F(ShortcutsBus, AnEditWhoseSchedulesNoReplyCouldCarryIsRefusedWithTheReplysLimit)
{
    // Millions of empty schedules within the text limit: written back, they
    // would be far longer than a reply, which is told before the text is read.
    QString orbel = QStringLiteral(R"({"format": "orbel.compose", "v": 2, "target": "ring", "schedules": [{})");
    // ",{}" is three characters, so 2,700,000 copies make 8,100,000 characters, under the 8 MiB
    // limit the ASSERT checks.
    orbel += QStringLiteral(",{}").repeated(2'700'000) + QStringLiteral("]}");
    // `size()` counts UTF-16 units, which equal UTF-8 bytes here because the text is all ASCII.
    ASSERT_LE(orbel.size(), 8 * 1024 * 1024);
    const QDBusMessage reply = call("SetScript", {orbel, "x"});
    EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.LimitsExceeded");
    EXPECT_EQ(reply.errorMessage(), "結果が長すぎて送れません (31 MiB まで)");
    // After refusing, the service still answers an ordinary call.
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
}

TEST_F(ShortcutsBus, AResultIsSentOnlyWithinWhatEveryBusCarries)
{
    // Each empty schedule is written back as 85 bytes: 380,000 of them make a
    // text of 32.3 MB, 390,000 one past 31 MiB. A bus daemon that sets no
    // limit of its own drops the connection that sends it a message past
    // 32 MiB; the caller gets the limit instead, and the service hears on.
    struct Row {
        int schedules;
        bool fits;
    };
    for (const Row &row : {Row{380'000, true}, Row{390'000, false}}) {
        QString orbel = QStringLiteral(R"({"v": 2, "target": "ring", "schedules": [{})");
        // One fewer copy because the prefix already holds the first {}.
        orbel += QStringLiteral(",{}").repeated(row.schedules - 1) + QStringLiteral("]}");
        const QDBusMessage reply = call("SetScript", {orbel, "x"});
        if (row.fits) {
            // Over 32,000,000 bytes yet allowed: 31 MiB is 32,505,856 bytes, above 380,000 × 85 =
            // 32,300,000 and below 390,000 × 85 = 33,150,000.
            EXPECT_GT(text(reply).toUtf8().size(), 32'000'000);
            continue;
        }
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.LimitsExceeded");
        EXPECT_EQ(reply.errorMessage(), "結果が長すぎて送れません (31 MiB まで)");
    }
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
}

TEST_F(ShortcutsBus, ACallBeyondWhatTheBusLibraryHoldsIsRefusedAndTheServiceHearsOn)
{
    // More than the bus library keeps of unanswered calls (63 MiB): it stops
    // reading until this call's message is let go, and goes on only when
    // that happens on the thread that reads.
    const QString huge(64 * 1024 * 1024 + 1, 'a');
    constexpr int kHugeCallMs = 600000; // the bus daemon passes it on slowly under load
    // A longer timeout for this call only; the answer must still be InvalidArgs rather than a lost
    // connection.
    EXPECT_EQ(call("ReadOrbel", {huge}, ShortcutsService::interfaceName(), kHugeCallMs).errorName(),
              "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    // The draft can reach the store after the reply, so its count is polled.
    ASSERT_TRUE(waitFor([&] { return store->drafts().size() == 1u; }));
}

TEST_F(ShortcutsBus, ChecksInProgressHoldUpNoOtherCall)
{
    QString looping = text(call("NewOrbel", {"tov", "t", "star", none()}));
    looping = text(call("AddControl", {looping, "button", "Go", "go", none()}));
    looping = text(call("SetScript", {looping, "while (true) {}"}));
    // Each check runs to the sandbox's time limit, one after another.
    constexpr int kChecks = 6;
    // Sent without waiting, so the calls below go out while all six checks are still pending.
    std::vector<QDBusPendingCall> checks;
    for (int i = 0; i < kChecks; ++i)
        checks.push_back(send("CheckOrbel", {looping}));
    const auto checksDone = [&] {
        return std::count_if(checks.begin(), checks.end(), [](const QDBusPendingCall &c) { return c.isFinished(); });
    };

    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
    const QString shoe = text(call("NewOrbel", {"shoe", "s", "star", none()}));
    EXPECT_TRUE(shoe.contains("\"shoe\""));
    // Had the other calls waited behind the checks, all six checks would have finished by now.
    EXPECT_LT(checksDone(), kChecks) << "the other calls waited for the checks";

    ASSERT_TRUE(waitFor([&] { return checksDone() == kChecks; }, 600000));
    // Each check ends with a problem about the script once the time limit stops it.
    for (const QDBusPendingCall &check : checks)
        EXPECT_TRUE(text(check.reply()).contains("スクリプト"));
}

TEST_F(ShortcutsBus, ACallerThatLeavesBeforeItsAnswerFindsNoImport)
{
    QString looping = text(call("NewOrbel", {"tov", "t", "star", none()}));
    looping = text(call("AddControl", {looping, "button", "Go", "go", none()}));
    QString good = text(call("SetScript", {looping, "function go() {}"}));
    // Renamed so the abandoned import can be told apart from the later one that succeeds.
    good.replace("\"name\": \"t\"", "\"name\": \"置いていかれた\"");
    looping = text(call("SetScript", {looping, "while (true) {}"}));
    // The import's check waits behind checks that run to the time limit...
    QCoreApplication::sendPostedEvents(); // the calls above were counted as they came
    // Connected after the earlier calls were counted, so only the four checks and the abandoned
    // import add to it.
    Seen called(&host->service(), &ShortcutsService::called);
    std::vector<QDBusPendingCall> checks;
    for (int i = 0; i < 4; ++i)
        checks.push_back(send("CheckOrbel", {looping}));
    // All four checks have reached the service before the import is sent, so the import waits
    // behind them.
    ASSERT_TRUE(waitFor([&] { return called.count == 4; })) << called.count;
    // ...and its caller leaves meanwhile, as a caller whose call timed out does.
    {
        // A third named connection stands for a caller whose call timed out; it is dropped once
        // the service has the call.
        QDBusConnection leaving = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "shortcuts-test-leaving");
        QDBusMessage message = QDBusMessage::createMethodCall(ShortcutsService::serviceName(),
                                                              ShortcutsService::objectPath(),
                                                              ShortcutsService::interfaceName(), "ReadOrbel");
        message << good;
        leaving.asyncCall(message);
        ASSERT_TRUE(waitFor([&] { return called.count == 5; }));
    }
    // Drops the named connection; the local handle went out of scope above.
    QDBusConnection::disconnectFromBus("shortcuts-test-leaving");
    // Once no call is in flight, the abandoned import has added no draft and left none waiting to
    // be shown.
    ASSERT_TRUE(waitFor([&] { return host->service().callsInFlight() == 0; }, 600000));
    EXPECT_TRUE(store->drafts().empty());
    EXPECT_EQ(host->service().importsWaiting(), 0u);

    // A caller that stays gets its import.
    EXPECT_EQ(text(call("ReadOrbel", {good})), "置いていかれた");
    ASSERT_TRUE(waitFor([&] { return store->drafts().size() == 1u; }));
}

TEST_F(ShortcutsBus, ABurstOfImportsLandsOnceEachAndTogether)
{
    // Starting on pomo shows that the imports switch the target to ring.
    store->setTarget(Target::pomo);
    Seen selections(store.get(), &Composer::selectedIDChanged);
    constexpr int kImports = 1500;
    std::vector<QDBusPendingCall> imports;
    for (int i = 0; i < kImports; ++i)
        imports.push_back(send("ReadOrbel", {QString(kRing).replace("光る", QStringLiteral("光る %1").arg(i))}));
    ASSERT_TRUE(waitFor([&] { return std::all_of(imports.begin(), imports.end(),
                                                 [](const QDBusPendingCall &c) { return c.isFinished(); }); },
                        600000));
    for (int i = 0; i < kImports; ++i)
        EXPECT_EQ(text(imports[std::size_t(i)].reply()), QStringLiteral("光る %1").arg(i));
    ASSERT_TRUE(waitFor([&] { return store->drafts().size() == std::size_t(kImports); }));

    std::set<std::string> names;
    std::set<QUuid> ids;
    for (const Draft &d : store->drafts()) {
        names.insert(d.name);
        ids.insert(d.id);
    }
    EXPECT_EQ(names.size(), std::size_t(kImports));
    EXPECT_EQ(ids.size(), std::size_t(kImports));
    EXPECT_EQ(store->target(), Target::ring);
    // Landed in bursts, not one by one: fewer selections than imports.
    EXPECT_LT(selections.count, kImports);
    // With a null callback and exceptions off, bad input parses to a discarded value, which
    // `is_array` rejects.
    const auto saved = nlohmann::json::parse(contents("drafts.json").toStdString(), nullptr, false);
    ASSERT_TRUE(saved.is_array());
    EXPECT_EQ(saved.size(), std::size_t(kImports));
}

TEST_F(ShortcutsBus, ReadSwitchesTheTargetAddsAndSelects)
{
    store->setTarget(Target::pomo);
    Seen<QUuid> imported(&host->service(), &ShortcutsService::draftImported);
    Seen wanted(&host->service(), &ShortcutsService::windowWanted);

    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    EXPECT_EQ(store->target(), Target::ring);
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::ring) << "the next start opens on the import";
    ASSERT_NE(store->selected(), nullptr);
    EXPECT_EQ(store->selected()->name, "光る");
    ASSERT_EQ(imported.count, 1);
    // The signal carries the id of the imported draft, which is the one now selected.
    EXPECT_EQ(imported.last, store->selected()->id);
    EXPECT_EQ(wanted.count, 1);
    EXPECT_TRUE(contents("drafts.json").contains("光る"));

    // The same text again: a second draft with an id of its own.
    const QUuid first = store->selected()->id;
    // Identical text is not merged: a second import adds a second draft under a new id.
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

    // A name of a single space counts as no name, so the import fails with the missing-name
    // reason.
    const QString unnamed = QString(kRing).replace("光る", " ");
    const QDBusMessage reply = call("ReadOrbel", {unnamed});
    EXPECT_EQ(reply.errorName(), "app.orbelcomposer.Error.Failed");
    EXPECT_TRUE(reply.errorMessage().startsWith("Orbel Composer では読めません:\n"));
    EXPECT_TRUE(reply.errorMessage().contains("名前がありません"));
    // Drafts, selection, target, file bytes and window requests all match their state before the
    // call.
    EXPECT_EQ(store->drafts(), drafts);
    EXPECT_EQ(store->selectedID(), selection);
    EXPECT_EQ(store->target(), Target::pomo);
    EXPECT_EQ(contents("drafts.json"), saved);
    EXPECT_EQ(wanted.count, 0);
}

TEST_F(ShortcutsBus, AReadIsAnsweredOnceItsDraftIsOnDisk)
{
    // With saves on the writer thread, the reply must still wait until that thread has written the
    // draft.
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
    // Counts each look at the check and returns `modal` as it is at that moment, so setting it
    // false later lets the waiting import be shown.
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
    // Only the successful import waits to be shown; the failed one never joined.
    EXPECT_EQ(host->service().importsWaiting(), 1u);
    // Several looks at the dialog later, nothing moves under it.
    const int looked = looks;
    // Three more looks show the service keeps polling the check while the dialog stays open.
    ASSERT_TRUE(waitFor([&] { return looks >= looked + 3; }));
    EXPECT_EQ(store->drafts().size(), 1u);
    EXPECT_EQ(store->target(), Target::pomo);
    EXPECT_EQ(store->selected(), nullptr);
    EXPECT_EQ(wanted.count, 0);
    // The other actions keep answering meanwhile.
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");

    // The settings still hold pomo: the target change waits along with showing the draft.
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::pomo);
    modal = false;
    ASSERT_TRUE(waitFor([&] { return store->target() == Target::ring; }));
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::ring) << "the shown target is saved";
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
    // Used to name each instance of the suite.
    const char *name;
    // Puts the obstacle in the store's folder before the store is built.
    std::function<void(const QString &folder)> make;
    // Takes the obstacle away so later saves go through.
    std::function<void(const QString &folder)> remove;
    // The end of the save-failure message this obstacle is expected to cause.
    const char *reason;
};

// Parameterised over the obstacles listed below; each test serves anew over a store built with its
// obstacle in place.
class ShortcutsBusFailedSaves : public ShortcutsBus, public testing::WithParamInterface<ImportObstacle> {
protected:
    //! Serves anew over a store that starts with the obstacle in place and saves on its writer thread.
    void serveOverObstacle()
    {
        // The host goes first; then the obstacle is made, and `start()` runs again so the new
        // store opens over it.
        host.reset();
        GetParam().make(places.folder);
        start();
        store->setTarget(Target::pomo);
        store->setSaving(Composer::Saving::onWriterThread);
        host = std::make_unique<ShortcutsHost>([this]() -> Composer & { return *store; }, QDBusConnection::sessionBus());
        ASSERT_EQ(host->claim(), ShortcutsHost::Claim::Owned);
    }

    // Names of the drafts in drafts.json, sorted so save order does not matter; a file that does
    // not parse gives an empty list.
    std::vector<std::string> namesOnDisk() const
    {
        std::vector<std::string> names;
        const auto saved = nlohmann::json::parse(contents("drafts.json").toStdString(), nullptr, false);
        if (saved.is_array())
            for (const auto &d : saved)
                names.push_back(d.value("name", ""));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(ShortcutsBusFailedSaves, FailTheReadWithTheirReasonAndLeaveNothingBehind)
{
    const ObeyFilePermissions asAnyUser;
    serveOverObstacle();
    // A copy of the drafts before any call, compared after each failed attempt.
    const std::vector<Draft> before(store->drafts().begin(), store->drafts().end());

    // A save failure on drafts.json with its full path, then the obstacle's reason.
    const std::string expected = "保存できません: drafts.json を書けません (" + path("drafts.json").toStdString() + "): "
                                 + GetParam().reason;
    // A caller that tries again finds the store as it was each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDBusMessage reply = call("ReadOrbel", {kRing});
        EXPECT_EQ(reply.errorName(), "app.orbelcomposer.Error.Failed");
        EXPECT_EQ(reply.errorMessage().toStdString(), expected);
        EXPECT_EQ(store->status(), expected) << "the window's status says the same";
        EXPECT_EQ(store->drafts(), before);
        // The failed import leaves nothing selected and the target on pomo.
        EXPECT_EQ(store->selectedID(), std::nullopt);
        EXPECT_EQ(store->target(), Target::pomo);
    }
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::pomo);

    // Once saves go through, the next import is the only one there.
    GetParam().remove(places.folder);
    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    EXPECT_EQ(namesOnDisk(), std::vector<std::string>{"光る"});
    EXPECT_EQ(store->drafts().size(), 1u);
    EXPECT_EQ(store->target(), Target::ring);
    EXPECT_EQ(Settings::load(places.settingsFile).target, Target::ring);
    // The status clears once a save has gone through.
    EXPECT_EQ(store->status(), std::nullopt);
}

TEST_P(ShortcutsBusFailedSaves, InABurstOnlyTheImportsAnsweredAsDoneAreKept)
{
    const ObeyFilePermissions asAnyUser;
    serveOverObstacle();
    constexpr int kImports = 60;
    std::vector<QDBusPendingCall> imports;
    for (int i = 0; i < kImports; ++i)
        imports.push_back(send("ReadOrbel", {QString(kRing).replace("光る", QStringLiteral("光る %1").arg(i))}));
    // The obstacle goes once the first caller has heard of it: the rest of the burst may go either way.
    ASSERT_TRUE(waitFor([&] { return imports.front().isFinished(); }, kCallTimeoutMs));
    EXPECT_EQ(imports.front().reply().type(), QDBusMessage::ErrorMessage);
    GetParam().remove(places.folder);
    ASSERT_TRUE(waitFor([&] { return std::all_of(imports.begin(), imports.end(),
                                                 [](const QDBusPendingCall &c) { return c.isFinished(); }); },
                        kCallTimeoutMs));
    // One more after the burst, so that whatever the burst's end took back is saved too.
    EXPECT_EQ(text(call("ReadOrbel", {QString(kRing).replace("光る", "後から")})), "後から");

    // The names of the successful replies plus the later import form the expected set, in the
    // store and on disk alike.
    std::vector<std::string> done{"後から"};
    for (const QDBusPendingCall &c : imports)
        if (c.reply().type() == QDBusMessage::ReplyMessage)
            done.push_back(c.reply().arguments().value(0).toString().toStdString());
    std::sort(done.begin(), done.end());
    std::vector<std::string> inStore;
    for (const Draft &d : store->drafts())
        inStore.push_back(d.name);
    std::sort(inStore.begin(), inStore.end());
    EXPECT_EQ(inStore, done);
    EXPECT_EQ(namesOnDisk(), done);
}

// Four obstacles: a read-only file, a read-only folder, a named pipe and a folder in drafts.json's
// place. The last lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, ShortcutsBusFailedSaves,
    testing::Values(
        ImportObstacle{"readOnlyFile",
                       [](const QString &folder) {
                           QFile file(folder + "/drafts.json");
                           ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                           file.write("[]");
                           // Write permission is removed after "[]" is written, leaving a readable
                           // file that cannot be written.
                           file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
                       },
                       [](const QString &folder) { ASSERT_EQ(::chmod(QFile::encodeName(folder + "/drafts.json").constData(), 0644), 0); },
                       "書き込みが許されていません"},
        ImportObstacle{"readOnlyFolder",
                       [](const QString &folder) {
                           // 0555 lets the folder be listed and entered but not written, so
                           // drafts.json cannot be created or replaced in it.
                           ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
                       },
                       [](const QString &folder) { ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0); },
                       "書き込みが許されていません"},
        ImportObstacle{"fifo",
                       [](const QString &folder) {
                           ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/drafts.json").constData(), 0600), 0);
                       },
                       [](const QString &folder) { ASSERT_TRUE(QFile::remove(folder + "/drafts.json")); },
                       "普通のファイルではありません"},
        ImportObstacle{"folder", [](const QString &folder) { ASSERT_TRUE(QDir().mkpath(folder + "/drafts.json")); },
                       [](const QString &folder) { ASSERT_TRUE(QDir().rmdir(folder + "/drafts.json")); },
                       "フォルダーです"}),
    [](const testing::TestParamInfo<ImportObstacle> &row) { return std::string(row.param.name); });

} // namespace

TEST_F(ShortcutsBus, AReadThatWouldTakeTheDraftsFilePastItsSizeFailsAndChangesNothing)
{
    Draft big = Draft::blank(Target::tov);
    big.script.clear();
    // The script fills all but 16 bytes of `maxChangeBytes` once 2 bytes and the draft's size
    // without a script are taken off, which leaves too little room for kRing's draft.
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
    // The property value arrives as a variant wrapping the structured argument, which is unwrapped
    // twice before it is read.
    const QDBusArgument argument = reply.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    // a(sss) is an array of structs of three strings each, one per shortcut.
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
    // The factory records any use, to show that a second start hands over without ever needing the
    // Composer.
    ShortcutsHost secondHost([&]() -> Composer & { storeMade = true; return *store; }, second);
    EXPECT_EQ(secondHost.claim(), ShortcutsHost::Claim::Taken);

    // The first answers on the bus's own thread, so even a blocking call from this one is heard.
    EXPECT_EQ(secondHost.raiseOwner(), ShortcutsHost::Owner::Raised);
    ASSERT_TRUE(waitFor([&] { return wanted.count == 1; }));
    EXPECT_FALSE(storeMade); // handing over never loads the drafts
    // It stood in line for the name only while it asked.
    const QDBusReply<QStringList> inLine = client().interface()->call("ListQueuedOwners", ShortcutsService::serviceName());
    ASSERT_TRUE(inLine.isValid());
    EXPECT_EQ(inLine.value(), QStringList{QDBusConnection::sessionBus().baseService()});
    QDBusConnection::disconnectFromBus("shortcuts-test-second");
}

TEST_F(ShortcutsBus, AServiceWithoutDisplayHandsTheNameToAWindowStart)
{
    // Told it cannot show windows, the service answers a second start by leaving instead of
    // raising a window.
    host->service().setShowsWindows(false);
    Seen handOver(&host->service(), &ShortcutsService::handOverAsked);
    Seen wanted(&host->service(), &ShortcutsService::windowWanted);
    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");

    const QString secondName = "shortcuts-test-window-start";
    {
        QDBusConnection second = QDBusConnection::connectToBus(QDBusConnection::SessionBus, secondName);
        ShortcutsHost windowStart([&]() -> Composer & { return *store; }, second);
        ASSERT_EQ(windowStart.claim(), ShortcutsHost::Claim::Taken);
        EXPECT_EQ(windowStart.raiseOwner(), ShortcutsHost::Owner::Leaving);
        ASSERT_TRUE(waitFor([&] { return handOver.count == 1; }));
        EXPECT_EQ(wanted.count, 1); // the import's, not the start's
        // What a launcher's Activate reads meanwhile.
        const QDBusMessage refused = call("Activate", {QVariantMap()}, QStringLiteral("org.freedesktop.Application"));
        EXPECT_EQ(refused.errorName(), "app.orbelcomposer.Error.NoDisplay");
        EXPECT_EQ(refused.errorMessage(), "動いているサービスは画面を使えないので、ウインドウを開けるように終わります");
        // The service ends; the name goes straight to the start in line.
        host.reset();
        // Waits up to 60 seconds for the name to pass from the ended host to this one.
        ASSERT_TRUE(windowStart.takeName(std::chrono::seconds(60)));
        // The call now reaches the new host, which serves it over the same store.
        EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
    }
    QDBusConnection::disconnectFromBus(secondName);
}

TEST_F(ShortcutsBus, TheServiceOnlyProcessEndsAfterAQuietSpell)
{
    serveOnQuietClock();
    Seen ended(host.get(), &ShortcutsHost::quietEnded);
    // Made after the host, so it hears of a call once the host has.
    Seen called(&host->service(), &ShortcutsService::called);

    // Quit after 1500 ms of quiet; the call at 1000 ms starts the count over.
    host->quitWhenQuiet(std::chrono::milliseconds(1500));
    quietClock.advance(1000);
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
    // The caller has its answer; the service lets the call go a moment
    // later, and the news of the call reaches the host from the bus's thread.
    ASSERT_TRUE(waitFor([&] { return called.count >= 1 && host->service().callsInFlight() == 0; }));
    // 1499 ms after the call is one short of 1500, so nothing has ended until the next
    // millisecond.
    quietClock.advance(1499);
    EXPECT_EQ(ended.count, 0) << "counted afresh from the call, not from the start";
    EXPECT_TRUE(host->quietCounting());
    quietClock.advance(1);
    EXPECT_EQ(ended.count, 1);
    EXPECT_FALSE(host->quietCounting());

    // `stayOpen` cancels the pending count, so advancing past 200 ms ends nothing.
    host->quitWhenQuiet(std::chrono::milliseconds(200));
    host->stayOpen();
    EXPECT_FALSE(host->quietCounting()) << "nothing is left to end the process";
    quietClock.advance(1000);
    EXPECT_EQ(ended.count, 1);
}

TEST_F(ShortcutsBus, AQuietSpellEndsNothingWhileAReadWaitsToBeShown)
{
    serveOnQuietClock();
    bool modal = true;
    host->service().setModalCheck([&] { return modal; });
    Seen ended(host.get(), &ShortcutsHost::quietEnded);
    host->quitWhenQuiet(std::chrono::milliseconds(1500));
    EXPECT_EQ(text(call("ReadOrbel", {kRing})), "光る");
    ASSERT_EQ(host->service().importsWaiting(), 1u);

    // A full spell passes with an import still waiting to be shown, so the count starts over
    // instead of ending.
    quietClock.advance(1500);
    EXPECT_EQ(ended.count, 0);
    EXPECT_TRUE(host->quietCounting()) << "counted again";
    modal = false;
    ASSERT_TRUE(waitFor(
        [&] { return host->service().importsWaiting() == 0 && host->service().callsInFlight() == 0; }));
    // With the import shown and no call in flight, the next full spell ends the process.
    quietClock.advance(1500);
    EXPECT_EQ(ended.count, 1);
}

TEST_F(ShortcutsBus, TheCheckStopsAScriptThatNeverEnds)
{
    QString item = text(call("NewOrbel", {"tov", "t", "star", none()}));
    item = text(call("AddControl", {item, "button", "Go", "go", none()}));
    item = text(call("SetScript", {item, "while (true) {}"}));
    // The check of a script that never ends returns a problem text naming the script; the next
    // check is answered normally.
    const QString problems = text(call("CheckOrbel", {item}));
    EXPECT_TRUE(problems.contains("スクリプト")) << problems.toStdString();
    EXPECT_EQ(text(call("CheckOrbel", {kRing})), "OK");
}
