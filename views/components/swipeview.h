#pragma once
// The base of the invisible swipe views: an item that takes no clicks (so
// the views below it stay clickable) and reads the window's scroll events
// through the window's ScrollMonitor while it is in a window, and never after
// it left it.

#include "views/components/scrollmonitor.h"

#include <QPointer>
#include <QQuickItem>

class SwipeView : public QQuickItem, public ScrollListener {
    Q_OBJECT

public:
    explicit SwipeView(QQuickItem *parent = nullptr);
    ~SwipeView() override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    //! Whether `position` (window coordinates) lies over this item.
    bool covers(QPointF position) const;
    //! Whether the item can take events at all (shown in a window).
    bool active() const;

private:
    void listenTo(QQuickWindow *window);

    QPointer<ScrollMonitor> monitor_;
};
