/*
 * Keeps the item listening to the ScrollMonitor of whichever window holds it: a scene change
 * leaves the old monitor and joins the new one, and destruction leaves it.
 */
#include "views/components/swipeview.h"

#include <QQuickWindow>

SwipeView::SwipeView(QQuickItem *parent) : QQuickItem(parent)
{
    // Taking no buttons and no hover lets clicks reach the items underneath.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

SwipeView::~SwipeView() { listenTo(nullptr); }

void SwipeView::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange)
        listenTo(data.window);
    QQuickItem::itemChange(change, data);
}

void SwipeView::listenTo(QQuickWindow *window)
{
    if (monitor_)
        monitor_->remove(this);
    monitor_ = nullptr;
    if (!window)
        return;
    monitor_ = &ScrollMonitor::of(window);
    monitor_->add(this);
}

bool SwipeView::active() const { return window() && isVisible(); }

bool SwipeView::covers(QPointF position) const { return contains(mapFromScene(position)); }
