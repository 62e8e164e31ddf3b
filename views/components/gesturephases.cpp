/*
 * Gives phases to scroll events that come without them: each unphased event is marked Began or
 * Changed and restarts the end timer, whose firing sends an Ended event.
 */
#include "views/components/gesturephases.h"

#include <utility>

GesturePhases::GesturePhases(GestureClock &clock, Sink sink) : sink_(std::move(sink)), end_(clock) {}

bool GesturePhases::feed(ScrollInput in)
{
    if (in.phase != ScrollInput::Phase::None) {
        closeNow();
        return sink_(in);
    }
    // Closes a burst whose gap passed by the events' own times, e.g. last at 1000 ms and this at
    // 1200 ms; events with time 0 skip this check.
    if (in.timeMs >= last_.timeMs + idleGapMs && last_.timeMs != 0)
        closeNow();
    in.phase = end_.pending() ? ScrollInput::Phase::Changed : ScrollInput::Phase::Began;
    last_ = in;
    end_.start(idleGapMs, [this] { close(); });
    return sink_(in);
}

void GesturePhases::closeNow()
{
    if (!end_.pending())
        return;
    end_.cancel();
    close();
}

void GesturePhases::close()
{
    ScrollInput end = last_;
    end.phase = ScrollInput::Phase::Ended;
    // The end event carries no motion and no momentum.
    end.delta = {};
    end.momentum = false;
    sink_(end);
}
