/*
 * Runs delayed tasks on Qt timers and builds the single pending task and the repeating task on any
 * clock; system() hands the gesture code the event loop's clock unless a test clock was named
 * through use().
 */
#include "views/components/gestureclock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

class EventLoopClock final : public GestureClock {
public:
    EventLoopClock() { started_.start(); }

    qint64 nowMs() const override { return started_.elapsed(); }

    TaskId after(qint64 delayMs, std::function<void()> task) override
    {
        // Ids start at 1 and only grow, so 0, DelayedTask's default id, is never issued.
        const TaskId id = ++lastId_;
        // The timers belong to the application, which may end before this clock.
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        // The receiver is the timer itself, so deleting the timer also drops this connection and
        // its task.
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, task = std::move(task)] {
            // Forget the task before it runs: it may schedule or cancel others.
            if (QPointer<QTimer> done = timers_.take(id))
                done->deleteLater();
            task();
        });
        timers_.insert(id, timer);
        // QTimer::start takes an int, so the delay is clamped to 0..2^30 ms; a negative delay runs
        // on the next pass of the event loop.
        timer->start(static_cast<int>(std::clamp<qint64>(delayMs, 0, qint64(1) << 30)));
        return id;
    }

    void cancel(TaskId id) override
    {
        // Null when the id is unknown or already run, or when the application has already deleted
        // the timer.
        if (QPointer<QTimer> timer = timers_.take(id))
            delete timer.data();
    }

private:
    QElapsedTimer started_;
    QHash<TaskId, QPointer<QTimer>> timers_;
    TaskId lastId_ = 0;
};

GestureClock *chosenClock = nullptr;

} // namespace

GestureClock &GestureClock::system()
{
    // Built on the first call and kept for the program's life; a chosen clock only takes
    // precedence, it does not replace this one.
    static EventLoopClock clock;
    return chosenClock ? *chosenClock : clock;
}

void GestureClock::use(GestureClock *clock) { chosenClock = clock; }

void DelayedTask::start(qint64 delayMs, std::function<void()> task)
{
    // Cancelling first keeps at most one task pending.
    cancel();
    pending_ = true;
    id_ = clock_->after(delayMs, [this, task = std::move(task)] {
        // Cleared before the task runs, so the task may call start again without its own cancel
        // dropping the new task.
        pending_ = false;
        task();
    });
}

void DelayedTask::cancel()
{
    if (!pending_)
        return;
    clock_->cancel(id_);
    pending_ = false;
}

void DelayedTask::setClock(GestureClock &clock)
{
    // The pending id belongs to the old clock, so it must be cancelled there before the clock
    // changes.
    cancel();
    clock_ = &clock;
}

void RepeatedTask::start(qint64 intervalMs, std::function<void()> task)
{
    intervalMs_ = intervalMs;
    task_ = std::move(task);
    schedule();
}

void RepeatedTask::schedule()
{
    // The next one is due before this one runs, so that the task may cancel it.
    next_.start(intervalMs_, [this] {
        schedule();
        task_();
    });
}
