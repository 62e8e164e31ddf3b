/*
 * Hands monitor events to its SwipeCatcherRule only while active(), emits the rule's report as
 * swiped, and answers the monitor with the rule's swallow flag.
 */
#include "views/components/swipecatcher.h"

SwipeCatcher::SwipeCatcher(QQuickItem *parent) : SwipeView(parent) {}

bool SwipeCatcher::scrolled(const ScrollInput &in)
{
    return active() && apply(rule_.scroll(in, covers(in.position)));
}

bool SwipeCatcher::swipeGesture(double deltaX, QPointF position)
{
    return active() && apply(rule_.swipe(deltaX, covers(position)));
}

bool SwipeCatcher::apply(SwipeCatcherRule::Result result)
{
    if (result.report)
        emit swiped(*result.report);
    return result.swallow;
}
