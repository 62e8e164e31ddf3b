/*
 * Keeps a row's horizontal offset, plus its armed and removing state, for swipe to delete.
 * follow() drags the offset while a gesture runs and decides what to do on release. arm() starts a
 * timer that disarms the row. remove() slides the row out and starts a timer that restores the
 * idle state. Every change goes through moveTo() and the setters, which emit only on a real
 * change.
 */
#include "views/components/swipetodeletemodel.h"

#include <algorithm>

SwipeToDeleteModel::SwipeToDeleteModel(QObject *parent)
    : QObject(parent), disarmTask_(GestureClock::system()), removedTask_(GestureClock::system())
{
}

void SwipeToDeleteModel::setClock(GestureClock &clock)
{
    disarmTask_.setClock(clock);
    removedTask_.setClock(clock);
}

void SwipeToDeleteModel::setRest(double rest)
{
    if (rest == rest_)
        return;
    rest_ = rest;
    emit restChanged();
}

void SwipeToDeleteModel::follow(double delta, int phase)
{
    // Gestures are ignored until the removal timer has reset the row.
    if (removing_)
        return;
    if (phase == Ended)
        release();
    else
        drag(delta);
}

void SwipeToDeleteModel::drag(double delta) { moveTo(std::clamp(offset_ + delta, 0.0, maxOffset), nullptr); }

void SwipeToDeleteModel::release()
{
    // An unarmed row arms when released past armDistance. An armed row is removed past rest_ plus
    // deleteMargin, disarmed below rest_ minus cancelMargin, and otherwise springs back to where
    // it rested.
    const double limit = armed_ ? rest_ + deleteMargin : armDistance;
    if (offset_ > limit) {
        if (armed_)
            remove();
        else
            arm();
    } else if (armed_ && offset_ < rest_ - cancelMargin) {
        disarm();
    } else {
        moveTo(armed_ ? rest_ : 0, &snapBackSpring);
    }
}

// No haptic feedback here: desktops have no haptic device.
void SwipeToDeleteModel::arm()
{
    setArmed(true);
    moveTo(rest_, &armSpring);
    disarmTask_.start(disarmMs, [this] { disarm(); });
}

void SwipeToDeleteModel::disarm()
{
    disarmTask_.cancel();
    setArmed(false);
    moveTo(0, &cancelSpring);
}

void SwipeToDeleteModel::remove()
{
    disarmTask_.cancel();
    setRemoving(true);
    moveTo(slideOut, nullptr);
    emit removeStarted();
    // The row is normally gone by now; if it is still shown, it is idle again.
    removedTask_.start(slideOutDelayMs, [this] {
        moveTo(0, nullptr);
        setArmed(false);
        setRemoving(false);
    });
}

void SwipeToDeleteModel::moveTo(double offset, const SpringMotion::Shape *spring)
{
    const bool springing = spring != nullptr;
    // A null spring keeps the last spring parameters and only clears springing. motionChanged is
    // emitted before offsetChanged, so a listener handling the offset already sees the new motion.
    const SpringMotion::QtParameters parameters = spring ? SpringMotion::qt(*spring) : springParameters_;
    if (springing != springing_ || parameters.spring != springParameters_.spring ||
        parameters.damping != springParameters_.damping) {
        springing_ = springing;
        springParameters_ = parameters;
        emit motionChanged();
    }
    if (offset == offset_)
        return;
    offset_ = offset;
    emit offsetChanged();
}

void SwipeToDeleteModel::setArmed(bool armed)
{
    if (armed == armed_)
        return;
    armed_ = armed;
    emit armedChanged();
}

void SwipeToDeleteModel::setRemoving(bool removing)
{
    if (removing == removing_)
        return;
    removing_ = removing;
    emit removingChanged();
}
