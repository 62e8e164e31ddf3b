#pragma once
// `RowSwipe` in QML: an invisible layer behind one row. A sideways
// two-finger gesture that begins over the row is reported to it move by move
// (moved(delta, SwipeToDeleteModel.Changed)) and at its end
// (moved(0, SwipeToDeleteModel.Ended)); every other gesture passes on, so a
// vertical one scrolls the list.

#include "views/components/rowswiperule.h"
#include "views/components/swipeview.h"

#include <QtQml/qqmlregistration.h>

class RowSwipe : public SwipeView {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RowSwipe(QQuickItem *parent = nullptr);

    bool scrolled(const ScrollInput &in) override;
    bool swipeGesture(double, QPointF) override { return false; }

signals:
    void moved(double delta, int phase);

private:
    RowSwipeRule rule_;
};
