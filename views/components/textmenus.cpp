#include "views/components/textmenus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

namespace {

// The deepest visible item at the point of the window.
QQuickItem *itemAt(QQuickWindow *window, QPointF scenePoint)
{
    QQuickItem *at = window->contentItem();
    while (at) {
        const QPointF inside = at->mapFromScene(scenePoint);
        QQuickItem *child = at->childAt(inside.x(), inside.y());
        if (!child)
            break;
        at = child;
    }
    return at;
}

bool isMenuKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

} // namespace

QQuickItem *TextMenus::textFieldOf(QQuickItem *item)
{
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (at->inherits("QQuickTextInput") || at->inherits("QQuickTextEdit"))
            return at;
    return nullptr;
}

void TextMenus::itemChange(ItemChange change, const ItemChangeData &data)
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

bool TextMenus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        QQuickItem *field = textFieldOf(itemAt(window_, mouse->scenePosition()));
        if (!field || !field->isEnabled())
            return false;
        swallowRelease_ = true;
        ask(field, mouse->scenePosition());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (swallowRelease_ && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            swallowRelease_ = false;
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        QQuickItem *field = textFieldOf(window_->activeFocusItem());
        if (!field || !isMenuKey(static_cast<QKeyEvent *>(event)))
            return false;
        // At the text cursor, as a click there would be.
        const QRectF cursor = field->property("cursorRectangle").toRectF();
        ask(field, field->mapToScene(cursor.bottomLeft()));
        return true;
    }
    default:
        return false;
    }
}

void TextMenus::ask(QQuickItem *field, QPointF scenePoint)
{
    if (!field)
        return;
    field->forceActiveFocus(Qt::PopupFocusReason);
    field_ = field;
    emit fieldChanged();
    emit asked(scenePoint.x(), scenePoint.y());
}

bool TextMenus::editable() const { return field_ && !field_->property("readOnly").toBool(); }

bool TextMenus::hasSelection() const { return field_ && !field_->property("selectedText").toString().isEmpty(); }

bool TextMenus::canUndo() const { return editable() && field_->property("canUndo").toBool(); }

bool TextMenus::canRedo() const { return editable() && field_->property("canRedo").toBool(); }

bool TextMenus::canCut() const { return editable() && hasSelection(); }

bool TextMenus::canCopy() const { return hasSelection(); }

bool TextMenus::canPaste() const { return editable() && field_->property("canPaste").toBool(); }

bool TextMenus::canSelectAll() const { return field_ && !field_->property("text").toString().isEmpty(); }

void TextMenus::act(const char *method)
{
    if (!field_)
        return;
    QMetaObject::invokeMethod(field_, method);
    // The menu took the focus while it was open: the field gets it back.
    field_->forceActiveFocus(Qt::PopupFocusReason);
    emit fieldChanged();
}
