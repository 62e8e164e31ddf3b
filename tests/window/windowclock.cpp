#include "windowclock.h"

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

void WindowClock::start()
{
    // Qt counts a driver's time from its start.
    startedAt_ = now_;
    QAnimationDriver::start();
}
