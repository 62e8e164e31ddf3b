#pragma once
// The window's scroll and swipe events, seen before any item gets them: one
// monitor per window filters them, gives phase-less events their gesture
// phases (GesturePhases) and offers each to its listeners, which either let
// it pass on to the items or swallow it. The swipe views listen only while
// they are in a window.

#include "views/components/gesturephases.h"
#include "views/components/scrollinput.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <vector>

class QWindow;

class ScrollListener {
public:
    //! Answers whether the event is swallowed.
    virtual bool scrolled(const ScrollInput &in) = 0;
    //! A platform swipe gesture at `position` (window coordinates).
    virtual bool swipeGesture(double deltaX, QPointF position) = 0;

protected:
    ~ScrollListener() = default;
};

class ScrollMonitor : public QObject {
    Q_OBJECT

public:
    //! The monitor of `window`, made on first use; it lives as long as the window.
    static ScrollMonitor &of(QWindow *window);

    void add(ScrollListener *listener);
    void remove(ScrollListener *listener);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollMonitor(QWindow *window);
    //! Offers an event to each listener until one swallows it.
    bool offer(const std::function<bool(ScrollListener *)> &take);

    std::vector<ScrollListener *> listeners_;
    GesturePhases phases_;
};
