#pragma once
// Time for the views' delays (the swipe gestures, the try-out panel's
// screenshot event): the present moment and tasks run once after a delay, on
// the main thread. The window uses the event loop's clock; tests give their
// own and move time by hand.

#include <QtGlobal>

#include <functional>

class GestureClock {
public:
    using TaskId = quint64;

    virtual ~GestureClock() = default;

    //! Monotonic milliseconds.
    virtual qint64 nowMs() const = 0;
    //! Runs `task` once, `delayMs` from now.
    virtual TaskId after(qint64 delayMs, std::function<void()> task) = 0;
    //! Drops a task that has not run yet; an unknown or finished id is ignored.
    virtual void cancel(TaskId id) = 0;

    //! The clock the window's gesture rules take when they are made: the event
    //! loop's (QTimer), or the one given to use().
    static GestureClock &system();
    //! Makes system() answer `clock` from now on (null: the event loop's again),
    //! for tests that move the window's time by hand.
    static void use(GestureClock *clock);
};

//! At most one pending task, cancelled when replaced and when its owner goes:
//! whoever acts first cancels the pending one, so it never races.
class DelayedTask {
public:
    explicit DelayedTask(GestureClock &clock) : clock_(&clock) {}
    ~DelayedTask() { cancel(); }
    DelayedTask(const DelayedTask &) = delete;
    DelayedTask &operator=(const DelayedTask &) = delete;

    //! Replaces the pending task (if any) by `task`, `delayMs` from now.
    void start(qint64 delayMs, std::function<void()> task);
    void cancel();
    bool pending() const { return pending_; }
    //! For owners that let tests choose the clock; cancels the pending task.
    void setClock(GestureClock &clock);
    GestureClock &clock() const { return *clock_; }

private:
    GestureClock *clock_;
    GestureClock::TaskId id_ = 0;
    bool pending_ = false;
};

//! A task run every `intervalMs` until cancelled or gone, one delay at a time.
class RepeatedTask {
public:
    explicit RepeatedTask(GestureClock &clock) : next_(clock) {}

    void start(qint64 intervalMs, std::function<void()> task);
    void cancel() { next_.cancel(); }

private:
    void schedule();

    DelayedTask next_;
    qint64 intervalMs_ = 0;
    std::function<void()> task_;
};
