#pragma once
// Tab out of a text area: a text area takes Tab as text (a script indents
// with it), so Ctrl+Tab and Ctrl+Shift+Tab move the focus on and back from
// any text area, and Tab and Shift+Tab do from one that sets
// `tabChangesFocus` (a text in words, such as the AI's instructions). No
// text area keeps the keyboard to itself.

#include "views/components/windowwatcher.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class TextAreaTab : public WindowWatcher {
    Q_OBJECT
    QML_ELEMENT

public:
    using WindowWatcher::WindowWatcher;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
