// The bus service under bursts, as another process meets it: the built
// executable serves with --service on a private bus of its own, without a
// display (headless), over a temporary home; this process is its caller.
// Each case starts a fresh service and reports, as counters: the time until
// every call was answered and until the drafts file holds every import, the
// service's peak and settled resident memory, the drafts file's size and the
// memory goal (4 times the file plus 200 MB).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kService = QStringLiteral("app.orbelcomposer");
const QString kPath = QStringLiteral("/app/orbelcomposer");
const QString kInterface = QStringLiteral("app.orbelcomposer.Shortcuts");

// A 157-byte rule item.
QString ringItem(int i)
{
    return QStringLiteral(R"({"format":"orbel.compose","v":2,"target":"ring","name":"光る %1","devices":["ring"],)"
                          R"("rules":[{"ev":1,"evArg":0,"cond":0,"act":1,"arg":49}]})")
        .arg(i, 4, 10, QLatin1Char('0'));
}

// A search-app plugin whose prompt makes the item about `bytes` long.
QString bigItem(int i, qsizetype bytes)
{
    return QStringLiteral(R"({"format":"orbel.compose","v":1,"target":"zunt","name":"大 %1",)"
                          R"("zunt":{"kind":"ai","input":"text","prompt":"%2"}})")
        .arg(i)
        .arg(QString(bytes, QLatin1Char('p')));
}

QString loopingCheck()
{
    return QStringLiteral(R"({"format":"orbel.compose","v":1,"target":"tov","name":"回る",)"
                          R"("ext":{"controls":[{"type":"button","label":"Go","run":"go"}],"network":[],)"
                          R"("secrets":[],"tools":[],"speech":false,"ai":false,"script":"while (true) {}"}})");
}

template <typename Condition>
bool waitFor(Condition condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// One field of /proc/<pid>/status in kB.
double statusMegabytes(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// A private bus, and the service on it with a home of its own.
class ServiceOnABus {
public:
    ServiceOnABus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        daemon_.waitForReadyRead(10000);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        env.insert("HOME", home_.filePath("home"));
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        service_.setProcessEnvironment(env);
        service_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service_.start(QStringLiteral(ORBEL_COMPOSER_EXE), {"--service"});
        service_.waitForStarted();
        client_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, "bench-client"));
        waitFor([&] { return client_->interface()->isServiceRegistered(kService).value(); }, 30000);
    }
    ~ServiceOnABus()
    {
        client_.reset();
        QDBusConnection::disconnectFromBus("bench-client");
        service_.terminate();
        service_.waitForFinished(30000);
        daemon_.kill();
        daemon_.waitForFinished();
    }

    QDBusPendingCall send(const QString &method, const QString &text, int timeoutMs = 600000)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
        message << text;
        return client_->asyncCall(message, timeoutMs);
    }

    qint64 pid() const { return service_.processId(); }
    QString draftsFile() const { return home_.filePath("data/Orbel Composer/drafts.json"); }
    //! How many drafts the file holds now.
    std::size_t saved() const
    {
        QFile file(draftsFile());
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const auto drafts = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
        return drafts.is_array() ? drafts.size() : 0;
    }

private:
    QTemporaryDir home_;
    QProcess daemon_;
    QString address_;
    QProcess service_;
    std::unique_ptr<QDBusConnection> client_;
};

bool allFinished(const std::vector<QDBusPendingCall> &calls)
{
    return std::all_of(calls.begin(), calls.end(), [](const QDBusPendingCall &c) { return c.isFinished(); });
}

// A burst of imports sent at once: answered, saved, memory at its peak and after.
void importBurst(benchmark::State &state, int count, const std::function<QString(int)> &item)
{
    for (auto _ : state) {
        ServiceOnABus bus;
        const double baseline = statusMegabytes(bus.pid(), "VmRSS:");
        std::vector<QString> items;
        for (int i = 0; i < count; ++i)
            items.push_back(item(i));
        QElapsedTimer clock;
        clock.start();
        std::vector<QDBusPendingCall> calls;
        for (const QString &text : items)
            calls.push_back(bus.send(QStringLiteral("ReadOrbel"), text));
        items.clear();
        if (!waitFor([&] { return allFinished(calls); }, 600000))
            state.SkipWithError("not every call was answered");
        const double answered = clock.nsecsElapsed() / 1e9;
        const int failed = int(std::count_if(calls.begin(), calls.end(),
                                             [](const QDBusPendingCall &c) { return c.isError(); }));
        calls.clear();
        if (!waitFor([&] { return bus.saved() == std::size_t(count); }, 600000))
            state.SkipWithError("not every import was saved");
        const double saved = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(saved);
        const double peak = statusMegabytes(bus.pid(), "VmHWM:");
        // The service gives the burst's memory back once it has been idle a moment.
        QThread::msleep(2000);
        const double after = statusMegabytes(bus.pid(), "VmRSS:");
        const double file = double(QFile(bus.draftsFile()).size()) / (1024.0 * 1024.0);
        state.counters["answered_s"] = answered;
        state.counters["saved_s"] = saved;
        state.counters["failed"] = failed;
        state.counters["rss_start_MB"] = baseline;
        state.counters["rss_peak_MB"] = peak;
        state.counters["rss_after_MB"] = after;
        state.counters["file_MB"] = file;
        state.counters["goal_MB"] = 4 * file + 200;
    }
}

void BM_BurstOfSmallImports(benchmark::State &state)
{
    importBurst(state, int(state.range(0)), ringItem);
}
BENCHMARK(BM_BurstOfSmallImports)->Arg(600)->Arg(1500)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_BurstOfLargeImports(benchmark::State &state)
{
    const qsizetype bytes = 7 * 1024 * 1024;
    importBurst(state, int(state.range(0)), [bytes](int i) { return bigItem(i, bytes); });
}
BENCHMARK(BM_BurstOfLargeImports)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// An import while checks run to their time limit: how long its answer takes.
void BM_ImportWhileChecksRun(benchmark::State &state)
{
    for (auto _ : state) {
        ServiceOnABus bus;
        std::vector<QDBusPendingCall> checks;
        for (int i = 0; i < state.range(0); ++i)
            checks.push_back(bus.send(QStringLiteral("CheckOrbel"), loopingCheck()));
        // The checks are in hand before the import comes.
        waitFor([] { return false; }, 500);
        QElapsedTimer clock;
        clock.start();
        const QDBusPendingCall import = bus.send(QStringLiteral("ReadOrbel"), ringItem(0));
        waitFor([&] { return import.isFinished(); }, 600000);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        const auto finished = std::count_if(checks.begin(), checks.end(),
                                            [](const QDBusPendingCall &c) { return c.isFinished(); });
        state.counters["checks_done_then"] = double(finished);
        state.counters["import_failed"] = import.isError();
        waitFor([&] { return allFinished(checks); }, 600000);
    }
}
BENCHMARK(BM_ImportWhileChecksRun)->Arg(50)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A configuration text of about 8 MiB, the most the actions read, that is
// one list of many short elements.
QString longItem(int list)
{
    const qsizetype bytes = 8 * 1024 * 1024 - 200;
    QString head, element;
    switch (list) {
    case 0: // empty schedules
        head = QStringLiteral(R"({"target":"shoe","name":"n","v":2,"rules":[{"ev":1,"act":1}],"schedules":[)");
        element = QStringLiteral("{}");
        break;
    case 1: // devices that are no texts
        head = QStringLiteral(R"({"target":"shoe","name":"n","v":2,"rules":[{"ev":1,"act":1}],"devices":[)");
        element = QStringLiteral("0");
        break;
    default: // empty controls
        head = QStringLiteral(R"({"target":"tov","name":"n","ext":{"controls":[)");
        element = QStringLiteral("{}");
        break;
    }
    QString text = head;
    text.reserve(bytes + 10);
    while (text.size() + element.size() + 3 < bytes)
        text += element + QLatin1Char(',');
    text += element + QLatin1String(list == 2 ? "]}}" : "]}");
    return text;
}

// One reading call of such a text: its time and the service's peak memory.
void BM_ReadingOfALongText(benchmark::State &state)
{
    const QString method = state.range(0) ? QStringLiteral("ReadOrbel") : QStringLiteral("CheckOrbel");
    for (auto _ : state) {
        ServiceOnABus bus;
        const double baseline = statusMegabytes(bus.pid(), "VmRSS:");
        QElapsedTimer clock;
        clock.start();
        const QDBusPendingCall call = bus.send(method, longItem(int(state.range(1))));
        if (!waitFor([&] { return call.isFinished(); }, 600000))
            state.SkipWithError("the call was not answered");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["failed"] = call.isError();
        state.counters["rss_start_MB"] = baseline;
        state.counters["rss_peak_MB"] = statusMegabytes(bus.pid(), "VmHWM:");
    }
}
BENCHMARK(BM_ReadingOfALongText)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"read", "list"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
