#pragma once
// `SwipeCatcher` in QML: lay it over an area; a horizontal two-finger swipe
// there reports its direction once per gesture (swiped(forward), forward when
// the motion went toward negative x). Vertical motion passes on.
//
//     SwipeCatcher { anchors.fill: parent; onSwiped: forward => carousel.swipe(forward) }

#include "views/components/swipecatcherrule.h"
#include "views/components/swipeview.h"

#include <QtQml/qqmlregistration.h>

class SwipeCatcher : public SwipeView {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SwipeCatcher(QQuickItem *parent = nullptr);

    bool scrolled(const ScrollInput &in) override;
    bool swipeGesture(double deltaX, QPointF position) override;

signals:
    void swiped(bool forward);

private:
    bool apply(SwipeCatcherRule::Result result);

    SwipeCatcherRule rule_;
};
