#include "store/writerthread.h"

#include <pthread.h>

WriterThread::WriterThread(QObject *parent) : QObject(parent)
{
    std::unique_lock lock(mutex_);
    thread_ = std::thread([this] { run(); });
    ::pthread_setname_np(thread_.native_handle(), "drafts writer");
    // A thread's start allocates; the owner goes on once it waits for work,
    // so that a fork meanwhile (the script worker's) copies no allocator
    // lock in mid-use (the sanitizers' allocator does not guard its locks
    // across a fork).
    idle_.wait(lock, [this] { return parked_; });
}

WriterThread::~WriterThread()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WriterThread::submit(Job job)
{
    {
        std::lock_guard lock(mutex_);
        next_ = std::move(job);
    }
    wake_.notify_one();
}

bool WriterThread::busy() const
{
    std::lock_guard lock(mutex_);
    return running_ || next_;
}

void WriterThread::wait()
{
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !running_ && !next_; });
    }
    report();
}

void WriterThread::report()
{
    for (;;) {
        Report due;
        {
            std::lock_guard lock(mutex_);
            if (reports_.empty())
                return;
            due = std::move(reports_.front());
            reports_.pop_front();
        }
        if (due)
            due();
    }
}

void WriterThread::run()
{
    std::unique_lock lock(mutex_);
    parked_ = true;
    idle_.notify_all();
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || next_; });
        if (!next_)
            return; // ending, with nothing left to write
        Job job = std::move(*next_);
        next_.reset();
        running_ = true;
        lock.unlock();
        Report done = job();
        job = nullptr; // what the job holds (a snapshot) goes before the owner hears of it
        lock.lock();
        running_ = false;
        reports_.push_back(std::move(done));
        if (!next_)
            idle_.notify_all();
        QMetaObject::invokeMethod(this, &WriterThread::report, Qt::QueuedConnection);
    }
}
