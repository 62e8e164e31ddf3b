/*
 * Filters the watched window's key presses so that Tab or Backtab in an editable text area moves
 * the focus along the focus chain instead of typing.
 */
#include "views/components/textareatab.h"

#include <QKeyEvent>
#include <QQuickWindow>

bool TextAreaTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    QQuickItem *focused = window_->activeFocusItem();
    if (!focused || !focused->inherits("QQuickTextEdit") || focused->property("readOnly").toBool())
        return false;
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (!ctrl && !focused->property("tabChangesFocus").toBool())
        return false;
    // Backtab or Shift+Tab goes backward; with no other item in the chain the key is still
    // consumed, so no tab is typed.
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    if (QQuickItem *next = focused->nextItemInFocusChain(forward); next && next != focused)
        next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
