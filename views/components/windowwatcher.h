#pragma once
// An item that watches the events of the window it stands in: it filters
// that window's events (eventFilter, in the item that derives from it) and
// follows the item when it moves to another window.

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class WindowWatcher : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QQuickItem::QQuickItem;

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

    QPointer<QQuickWindow> window_; //!< the window watched, if any
};
