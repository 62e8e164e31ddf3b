#include "store/commandrunner.h"

#include "waitfor.h"

#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

std::optional<CommandRunner::Result> runToEnd(const QString &program, const QStringList &arguments)
{
    ProcessRunner runner;
    std::optional<CommandRunner::Result> result;
    int calls = 0;
    runner.run(program, arguments, [&](const CommandRunner::Result &r) {
        result = r;
        ++calls;
    });
    EXPECT_FALSE(result) << "the result came back before the event loop ran";
    EXPECT_TRUE(waitFor([&] { return result.has_value(); }, 30000));
    // A second call would come through the loop too: give it the chance.
    runPendingEvents();
    EXPECT_EQ(calls, result ? 1 : 0);
    return result;
}

// Whether the process lives on (a zombie waiting for its reaper has ended).
bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    const qsizetype state = fields.lastIndexOf(')') + 2;
    return state < fields.size() && fields[state] != 'Z' && fields[state] != 'X';
}

// Whether `pid` has ended: a killed process dies as the kernel delivers the
// signal, which may come a moment after kill() returned.
bool ends(qint64 pid)
{
    return waitFor([pid] { return !alive(pid); });
}

// A shell that starts a long child in its group, writes the child's id and
// waits; `ignoreTerm` makes both of them deaf to SIGTERM.
struct LongCommand {
    QTemporaryDir folder;
    QString pidFile = folder.filePath("child");
    QStringList arguments(bool ignoreTerm) const
    {
        const QString trap = ignoreTerm ? "trap '' TERM; " : "";
        return {"-c", trap + "sleep 300 & echo $! >'" + pidFile + "'; wait"};
    }
    qint64 child() const
    {
        QFile file(pidFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }
};

} // namespace

TEST(ProcessRunner, HandsBackTheExitStatusAndBothStreamsInOne)
{
    const auto result = runToEnd("/bin/sh", {"-c", "printf 'out '; printf 'err' >&2; exit 3"});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->started);
    EXPECT_TRUE(result->exitedNormally);
    EXPECT_EQ(result->exitCode, 3);
    EXPECT_EQ(result->output, "out err");
}

TEST(ProcessRunner, ReadsALongOutputWhileTheCommandRuns)
{
    // Far more than a pipe holds: a runner that read only at the end would stall.
    const auto result = runToEnd("/bin/sh", {"-c", "head -c 3000000 /dev/zero | tr '\\0' a; echo; echo done"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 0);
    EXPECT_EQ(result->output.size(), 3000000 + 6);
    EXPECT_TRUE(result->output.endsWith("\ndone\n"));
}

TEST(ProcessRunner, AProgramThatCannotStartIsAResultToo)
{
    const auto result = runToEnd("/nonexistent/program", {});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->started);
}

TEST(ProcessRunner, AKilledCommandDidNotExitNormally)
{
    const auto result = runToEnd("/bin/sh", {"-c", "kill -9 $$"});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->started);
    EXPECT_FALSE(result->exitedNormally);
}

TEST(ProcessRunner, EndsTheWholeGroupOfACommandStillRunningAndSaysItStopped)
{
    for (const bool ignoreTerm : {false, true}) {
        SCOPED_TRACE(ignoreTerm ? "deaf to SIGTERM" : "ends on SIGTERM");
        LongCommand command;
        ProcessRunner runner;
        std::optional<CommandRunner::Result> result;
        runner.run("/bin/sh", command.arguments(ignoreTerm), [&](const CommandRunner::Result &r) { result = r; });
        ASSERT_TRUE(waitFor([&] { return command.child() > 0; }));
        runner.endAll();
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->stopped);
        EXPECT_FALSE(result->exitedNormally);
        EXPECT_TRUE(ends(command.child())) << "the command's child outlived it";
    }
}

TEST(ProcessRunner, TheApplicationQuittingEndsWhatRunsAndARunnerThatGoesToo)
{
    LongCommand quitting;
    ProcessRunner runner;
    std::optional<CommandRunner::Result> result;
    runner.run("/bin/sh", quitting.arguments(false), [&](const CommandRunner::Result &r) { result = r; });
    ASSERT_TRUE(waitFor([&] { return quitting.child() > 0; }));
    // What QCoreApplication::exec() sends as the application ends.
    ASSERT_TRUE(QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance()));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->stopped);
    EXPECT_TRUE(ends(quitting.child()));

    // A quit that comes before the command was seen to start (its `started`
    // signal not yet delivered) ends it all the same, at once, not when it
    // ends by itself.
    LongCommand early;
    std::optional<CommandRunner::Result> earlyResult;
    runner.run("/bin/sh", early.arguments(false), [&](const CommandRunner::Result &r) { earlyResult = r; });
    ASSERT_TRUE(QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance()));
    ASSERT_TRUE(earlyResult);
    EXPECT_TRUE(earlyResult->stopped);
    EXPECT_FALSE(earlyResult->exitedNormally);
    if (const qint64 child = early.child(); child > 0)
        EXPECT_TRUE(ends(child));

    // A runner destroyed meanwhile ends its command without calling back.
    LongCommand going;
    bool calledBack = false;
    auto gone = std::make_unique<ProcessRunner>();
    gone->run("/bin/sh", going.arguments(false), [&](const CommandRunner::Result &) { calledBack = true; });
    ASSERT_TRUE(waitFor([&] { return going.child() > 0; }));
    gone.reset();
    EXPECT_FALSE(calledBack);
    EXPECT_TRUE(ends(going.child()));
}
