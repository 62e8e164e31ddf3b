#pragma once
// Return and Enter press the focused button (push buttons, switches, check
// boxes, menu entries), as Space does: Qt's buttons take only Space.

#include "views/components/windowwatcher.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ButtonKeys : public WindowWatcher {
    Q_OBJECT
    QML_ELEMENT

public:
    using WindowWatcher::WindowWatcher;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
