/*
 * Watches the window's right-button presses and menu keys, finds the text field they aim at,
 * stores it in field_ and emits asked with the window position for the menu. The can… getters then
 * read that field's own properties, and act calls one of its methods by name. The right release
 * after a handled press is consumed too, so the field never sees only half of the click.
 */
#include "views/components/textmenus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>

namespace {

// The topmost text field or text area at the point, among the visible,
// enabled items under `at` (later and higher items first).
QQuickItem *textFieldAt(QQuickItem *at, QPointF scenePoint)
{
    // Children are sorted on a copy by descending z; equal z keeps childItems order, and each
    // child's subtree is searched before the child itself, so the deepest match wins.
    QList<QQuickItem *> children = at->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() > b->z(); });
    for (auto child = children.begin(); child != children.end(); ++child) {
        QQuickItem *item = *child;
        if (!item->isVisible() || !item->isEnabled())
            continue;
        if (QQuickItem *found = textFieldAt(item, scenePoint))
            return found;
        // textFieldOf(item) == item means the item is itself a text input or edit, not just inside
        // one.
        if (TextMenus::textFieldOf(item) == item && item->contains(item->mapFromScene(scenePoint)))
            return item;
    }
    return nullptr;
}

// Whether a pop-up is open over the window and `item` is not in it: the
// pop-up takes the click then.
bool underPopup(QQuickWindow *window, const QQuickItem *item)
{
    // Only overlay layers among the content item's children count; an item inside the overlay
    // belongs to the pop-up and keeps the click.
    for (QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem *at = item; at; at = at->parentItem())
            if (at == layer)
                return false;
        for (const QQuickItem *popup : layer->childItems())
            if (popup->isVisible())
                return true;
    }
    return false;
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

bool TextMenus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        QQuickItem *field = textFieldAt(window_->contentItem(), mouse->scenePosition());
        if (!field || underPopup(window_, field))
            return false;
        // Set so that the matching right release is consumed as well.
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
        // activeFocusItem may be null; textFieldOf then returns null and the key passes on.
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
    // fieldChanged re-reads every can… property, since they all notify on it.
    field->forceActiveFocus(Qt::PopupFocusReason);
    field_ = field;
    emit fieldChanged();
    emit asked(scenePoint.x(), scenePoint.y());
}

bool TextMenus::editable() const { return field_ && !field_->property("readOnly").toBool(); }

bool TextMenus::hasSelection() const { return field_ && !field_->property("selectedText").toString().isEmpty(); }

// Undo, redo, cut and paste need a field that is not readOnly; copy and select-all also work on
// read-only fields.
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
    // Emitted again because the action changes what undo, paste and the others can do.
    emit fieldChanged();
}
