#include "views/components/scrollinput.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <cmath>

// How Qt's wheel event is read:
// - phase: ScrollBegin is a began gesture (Qt also sends it for a gesture
//   that may begin), ScrollUpdate a change, ScrollEnd an end or a cancel,
//   ScrollMomentum the coasting after the fingers lifted (a change that is
//   marked as momentum). NoScrollPhase is an event without a gesture: every
//   wheel, and every trackpad on X11, which reports no phases at all; the
//   scroll monitor gives those their phases from the pauses between them.
// - motion: a non-zero pixelDelta is a trackpad's precise motion in points;
//   otherwise angleDelta in eighths of a degree, 120 to a line (15°), counted
//   in lines. Both keep Qt's sign: positive x is a motion to the left.
// - inverted(): the platform reversed the deltas from the device's motion
//   (natural scrolling); X11 never says so.
ScrollInput ScrollInput::fromWheel(const QWheelEvent &event)
{
    ScrollInput in;
    switch (event.phase()) {
    case Qt::NoScrollPhase: in.phase = Phase::None; break;
    case Qt::ScrollBegin: in.phase = Phase::Began; break;
    case Qt::ScrollUpdate: in.phase = Phase::Changed; break;
    case Qt::ScrollEnd: in.phase = Phase::Ended; break;
    case Qt::ScrollMomentum:
        in.phase = Phase::Changed;
        in.momentum = true;
        break;
    }
    in.precise = !event.pixelDelta().isNull();
    in.delta = in.precise ? QPointF(event.pixelDelta()) : QPointF(event.angleDelta()) / 120.0;
    in.inverted = event.inverted();
    in.position = event.position();
    in.timeMs = event.timestamp();
    return in;
}

bool ScrollInput::mostlyVertical() const { return std::abs(delta.y()) >= std::abs(delta.x()); }

// Qt gives a platform swipe as its angle: 0° to the right, 90° up, 180° to
// the left, 270° down; the gestures want the horizontal step alone.
double swipeDeltaX(const QNativeGestureEvent &event)
{
    const double angle = std::fmod(std::fmod(event.value(), 360.0) + 360.0, 360.0);
    if (std::abs(angle - 180.0) < 45.0)
        return 1;
    if (angle < 45.0 || angle > 315.0)
        return -1;
    return 0;
}
