/*
 * Turns Return and Enter on an enabled focused button into a Space key event sent to the watched
 * window, so the button acts as it does for Space; every other event passes on untouched.
 */
#include "views/components/buttonkeys.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace {

bool isReturn(const QKeyEvent *key)
{
    // The keypad flag is ignored, so the number pad's Enter counts; Shift, Control or any other
    // modifier lets the key through.
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

} // namespace

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    QQuickItem *focused = window_->activeFocusItem();
    if (!isReturn(key) || !focused || !focused->inherits("QQuickAbstractButton") || !focused->isEnabled())
        return false;
    // The press presses the button; its release lets it go, which clicks it.
    QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
    QCoreApplication::sendEvent(window_, &space);
    return true;
}
