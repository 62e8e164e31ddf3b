#pragma once
// One scroll or swipe event as the swipe gestures read it, whatever the
// platform said: the gesture phase, whether it is the coasting after the
// fingers lifted, the motion and whether that motion is in points (a
// trackpad) or in lines (a wheel).

#include <QPointF>

class QNativeGestureEvent;
class QWheelEvent;

struct ScrollInput {
    enum class Phase {
        None,    //!< no gesture phase known (a wheel, or a platform without phases)
        Began,
        Changed,
        Ended,   //!< ended or cancelled
    };

    Phase phase = Phase::None;
    bool momentum = false; //!< coasting after the fingers lifted
    QPointF delta;         //!< points when precise, lines when not
    bool precise = false;  //!< a trackpad's points, not a wheel's lines
    bool inverted = false; //!< the deltas are reversed from the device's motion
    QPointF position;      //!< in window coordinates
    quint64 timeMs = 0;    //!< the platform's time of the event (0: not known)

    bool mostlyVertical() const;

    //! Qt's wheel event in these terms.
    static ScrollInput fromWheel(const QWheelEvent &event);
};

//! The horizontal step of a platform swipe gesture: 1 for a swipe to the
//! left, -1 for one to the right, 0 for an up or down swipe.
double swipeDeltaX(const QNativeGestureEvent &event);
