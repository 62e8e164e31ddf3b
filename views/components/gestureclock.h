#pragma once
// Time for the swipe gestures: the present moment and tasks run once after a
// delay, on the main thread. The window uses the event loop's clock; tests
// give their own and move time by hand.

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

    //! The event loop's clock (QTimer).
    static GestureClock &system();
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
