/*
 * Filters one window's wheel and native gesture events before its items see them. Wheel events
 * become ScrollInput and go through GesturePhases, whose callback offers each phased input to the
 * listeners' scrolled. Platform swipe gestures go straight to swipeGesture. Listeners are asked in
 * the order they were added, and the first to answer true swallows the event.
 */
#include "views/components/scrollmonitor.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

// Parented to the window, so of() finds it as a direct child on later calls and it is deleted with
// the window.
ScrollMonitor::ScrollMonitor(QWindow *window)
    : QObject(window), phases_(GestureClock::system(), [this](const ScrollInput &in) {
          return offer([&](ScrollListener *listener) { return listener->scrolled(in); });
      })
{
    window->installEventFilter(this);
}

ScrollMonitor &ScrollMonitor::of(QWindow *window)
{
    if (auto *monitor = window->findChild<ScrollMonitor *>(QString(), Qt::FindDirectChildrenOnly))
        return *monitor;
    return *new ScrollMonitor(window);
}

void ScrollMonitor::add(ScrollListener *listener)
{
    // Adding the same listener twice keeps one entry, so a single remove() drops it.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void ScrollMonitor::remove(ScrollListener *listener) { std::erase(listeners_, listener); }

bool ScrollMonitor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // When the phased input is not swallowed, the wheel event goes on to the window's items.
        if (!phases_.feed(ScrollInput::fromWheel(*wheel)))
            return false;
        wheel->accept();
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() != Qt::SwipeNativeGesture)
            return false;
        const double deltaX = swipeDeltaX(*gesture);
        return offer([&](ScrollListener *listener) { return listener->swipeGesture(deltaX, gesture->position()); });
    }
    return QObject::eventFilter(watched, event);
}

// A listener may leave while an event is offered (its view goes away).
bool ScrollMonitor::offer(const std::function<bool(ScrollListener *)> &take)
{
    const std::vector<ScrollListener *> listeners = listeners_;
    for (ScrollListener *listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end() && take(listener))
            return true;
    return false;
}
