#include "store/commandrunner.h"

#include "waitfor.h"

#include <gtest/gtest.h>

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
