#pragma once
// Drives the swipe rules with synthetic wheel events as the window's scroll
// monitor does: Qt's event, read as a ScrollInput, given its phases by
// GesturePhases on a clock the test moves.

#include "fakeclock.h"

#include "views/components/gesturephases.h"
#include "views/components/scrollinput.h"

#include <QWheelEvent>

#include <functional>

inline QWheelEvent wheelEvent(QPointF at, QPoint pixelDelta, QPoint angleDelta, Qt::ScrollPhase phase = Qt::NoScrollPhase,
                              bool inverted = false)
{
    return QWheelEvent(at, at, pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase, inverted);
}

class WheelDriver {
public:
    explicit WheelDriver(std::function<bool(const ScrollInput &)> sink) : sink_(std::move(sink)) {}

    FakeClock clock;

    //! One event; answers whether it was swallowed.
    bool send(QWheelEvent event)
    {
        event.setTimestamp(static_cast<quint64>(clock.nowMs()));
        return phases_.feed(ScrollInput::fromWheel(event));
    }
    //! A trackpad motion of `points` sideways (Qt's sign: negative is to the
    //! right), `step` points an event, 10 ms apart, at `at`.
    void trackpad(QPointF at, double points, Qt::ScrollPhase phase = Qt::ScrollUpdate, double step = 4)
    {
        for (double done = 0; std::abs(done) < std::abs(points);) {
            const double next = std::copysign(std::min(step, std::abs(points - done)), points);
            send(wheelEvent(at, QPoint(static_cast<int>(next), 0), QPoint(static_cast<int>(next * 8), 0), phase));
            done += next;
            clock.advance(10);
        }
    }

private:
    std::function<bool(const ScrollInput &)> sink_;
    GesturePhases phases_{clock, [this](const ScrollInput &in) { return sink_(in); }};
};
