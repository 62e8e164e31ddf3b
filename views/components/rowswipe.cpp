/*
 * Layer behind a row: turns scroll input into moves reported to the row and decides which events
 * it swallows.
 */
#include "views/components/rowswipe.h"

#include "views/components/swipetodeletemodel.h"

RowSwipe::RowSwipe(QQuickItem *parent) : SwipeView(parent) {}

bool RowSwipe::scrolled(const ScrollInput &in)
{
    // An inactive layer swallows nothing, so the gesture passes on.
    if (!active())
        return false;
    // The rule is told whether this row covers the point where the event is.
    const RowSwipeRule::Result result = rule_.scroll(in, covers(in.position));
    if (result.move)
        emit moved(result.move->delta, result.move->ended ? SwipeToDeleteModel::Ended : SwipeToDeleteModel::Changed);
    return result.swallow;
}
