#include "windowclock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

WindowClock &WindowClock::instance()
{
    static WindowClock *clock = [] {
        auto *made = new WindowClock;
        made->install();
        return made;
    }();
    return *clock;
}

void WindowClock::step()
{
    delays_.advance(frameMs);
    now_ += frameMs;
    // Qt runs the driver only while an animation runs; otherwise its own
    // timers drive what waits (QML timers alone, paused animations).
    if (isRunning())
        advance();
}

void WindowClock::frame()
{
    step();
    // Posted events first (the step's bindings queue some), then what the
    // window asked for: its update requests are due at once here
    // (QT_QPA_UPDATE_IDLE_TIME=0).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool WindowClock::waitFor(const std::function<bool()> &condition, int boundMs)
{
    QDeadlineTimer realBound(boundMs);
    const qint64 clockBound = delays_.nowMs() + boundMs;
    while (!condition()) {
        if (realBound.hasExpired() && delays_.nowMs() >= clockBound)
            return false;
        frame();
        // Gives other processes and threads (the bus, a second start, a
        // script worker) the processor; this clock does not move meanwhile.
        QThread::msleep(1);
    }
    return true;
}

void WindowClock::start()
{
    // Qt counts a driver's time from its start.
    startedAt_ = now_;
    QAnimationDriver::start();
}
