/*
 * On each scene change to another window, moves the event filter from the old window to the new
 * one.
 */
#include "views/components/windowwatcher.h"

void WindowWatcher::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange || window_ == data.window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = data.window;
    if (window_)
        window_->installEventFilter(this);
}
