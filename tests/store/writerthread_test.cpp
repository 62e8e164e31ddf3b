// The writer thread: a job starts at once, the jobs handed in while one runs
// come down to the newest, and the reports run on the owner's thread in order.

#include "store/writerthread.h"

#include "waitfor.h"

#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace {

// The job returns its own report. The test checks that the job ran off the calling thread, that
// the report ran on it, and that busy() is false afterwards.
TEST(WriterThread, RunsAJobAtOnceAndItsReportOnTheOwnersThread)
{
    WriterThread writer;
    // The promise lets the test wait for the job without running the event loop; only the report
    // needs the loop, which waitFor turns.
    std::promise<QThread *> ranOn;
    QThread *reportedOn = nullptr;
    writer.submit([&] {
        ranOn.set_value(QThread::currentThread());
        return [&] { reportedOn = QThread::currentThread(); };
    });
    // The job runs without anyone waiting for it.
    std::future<QThread *> ran = ranOn.get_future();
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_NE(ran.get(), QThread::currentThread());
    ASSERT_TRUE(waitFor([&] { return reportedOn != nullptr; }));
    EXPECT_EQ(reportedOn, QThread::currentThread());
    EXPECT_FALSE(writer.busy());
}

// The first job blocks on released until three more are submitted, so all three arrive while a job
// runs. Of those three, only the newest, fourth, runs afterwards.
TEST(WriterThread, JobsHandedInDuringAWriteComeDownToTheNewest)
{
    WriterThread writer;
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::string> ran, reported;
    // job(name) makes a job that records name when run and returns a report that records it again.
    // name is captured by value because the argument ends when job returns.
    const auto job = [&](std::string name) {
        return [&, name] {
            ran.push_back(name);
            return [&, name] { reported.push_back(name); };
        };
    };
    writer.submit([&, first = job("first")] {
        started.set_value();
        released.wait();
        return first();
    });
    // This wait makes sure the later jobs are handed in while the first one runs, not before it
    // starts.
    started.get_future().wait();
    for (const char *name : {"second", "third", "fourth"})
        writer.submit(job(name));
    EXPECT_TRUE(writer.busy());
    release.set_value();
    writer.wait();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_EQ(reported, ran) << "wait() runs the reports that are due";
}

// The writer is destroyed right after the release, while the second job still waits. written shows
// that the destructor lets that job run.
TEST(WriterThread, GoingAwayFinishesTheJobThatWaits)
{
    bool written = false;
    {
        WriterThread writer;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        // The shared_future is captured by value, so the job holds its own handle to it.
        writer.submit([released] {
            released.wait();
            return WriterThread::Report();
        });
        writer.submit([&] {
            written = true;
            return WriterThread::Report();
        });
        release.set_value();
    }
    EXPECT_TRUE(written);
}

} // namespace
