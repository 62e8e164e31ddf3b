#pragma once
// One thread that writes files for its owner, so that a save costs the
// owner's thread only the handing over. A job handed in while the thread is
// idle starts at once; one handed in while another runs waits as the next,
// and a newer job replaces a waiting one, so that the changes of a write's
// duration are written together by the one job after it. What a job gives
// back (its report) runs on the owner's thread, in the order of the jobs.
//
//     WriterThread writer(&owner);
//     writer.submit([snapshot] { write(snapshot); return [] { /* on the owner's thread */ }; });

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class WriterThread : public QObject {
    Q_OBJECT

public:
    //! What runs on the owner's thread once a job is done.
    using Report = std::function<void()>;
    //! Runs on the writer thread; gives its report back.
    using Job = std::function<Report()>;

    explicit WriterThread(QObject *parent = nullptr);
    //! Finishes the running and the waiting job, then ends the thread; their
    //! reports are dropped.
    ~WriterThread() override;

    //! Starts `job` at once, or after the running one (replacing a job that waits).
    void submit(Job job);
    //! Waits until no job runs or waits, then runs the reports still due.
    void wait();
    //! Whether a job runs or waits.
    bool busy() const;

private:
    void run();
    //! Runs the reports of finished jobs, in order.
    void report();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> next_;
    bool parked_ = false; //!< the thread has started and waits for work
    bool running_ = false;
    bool ending_ = false;
    std::deque<Report> reports_;
    std::thread thread_;
};
