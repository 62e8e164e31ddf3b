#pragma once
// Return and Enter press the focused button (push buttons, switches, check
// boxes, menu entries), as Space does: Qt's buttons take only Space.

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ButtonKeys : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using QQuickItem::QQuickItem;

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> window_;
};
