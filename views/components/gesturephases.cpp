#include "views/components/gesturephases.h"

#include <utility>

GesturePhases::GesturePhases(GestureClock &clock, Sink sink) : sink_(std::move(sink)), end_(clock) {}

bool GesturePhases::feed(ScrollInput in)
{
    if (in.phase != ScrollInput::Phase::None) {
        if (end_.pending()) {
            end_.cancel();
            close();
        }
        return sink_(in);
    }
    if (end_.pending() && in.timeMs >= last_.timeMs + idleGapMs && last_.timeMs != 0) {
        end_.cancel();
        close();
    }
    in.phase = end_.pending() ? ScrollInput::Phase::Changed : ScrollInput::Phase::Began;
    last_ = in;
    end_.start(idleGapMs, [this] { close(); });
    return sink_(in);
}

void GesturePhases::close()
{
    ScrollInput end = last_;
    end.phase = ScrollInput::Phase::Ended;
    end.delta = {};
    end.momentum = false;
    sink_(end);
}
