#pragma once
// The context menu of every text field and text area of the window: a right
// click on one, or the menu key or Shift+F10 in the focused one, asks for the
// menu at that place; the menu's entries act on that field through here.

#include <QPointF>
#include <QPointer>
#include "views/components/windowwatcher.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class TextMenus : public WindowWatcher {
    Q_OBJECT
    QML_ELEMENT
    //! The field the menu was asked for (nullptr before).
    Q_PROPERTY(QQuickItem *field READ field NOTIFY fieldChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY fieldChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY fieldChanged)
    Q_PROPERTY(bool canCut READ canCut NOTIFY fieldChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY fieldChanged)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY fieldChanged)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY fieldChanged)

public:
    using WindowWatcher::WindowWatcher;

    QQuickItem *field() const { return field_; }
    bool canUndo() const;
    bool canRedo() const;
    bool canCut() const;
    bool canCopy() const;
    bool canPaste() const;
    bool canSelectAll() const;

    //! Asks for the menu of `field` at `scenePoint` (what a click or a key does).
    Q_INVOKABLE void ask(QQuickItem *field, QPointF scenePoint);
    Q_INVOKABLE void undo() { act("undo"); }
    Q_INVOKABLE void redo() { act("redo"); }
    Q_INVOKABLE void cut() { act("cut"); }
    Q_INVOKABLE void copy() { act("copy"); }
    Q_INVOKABLE void paste() { act("paste"); }
    Q_INVOKABLE void selectAll() { act("selectAll"); }

    //! The text field or text area that holds `item`, or nullptr.
    static QQuickItem *textFieldOf(QQuickItem *item);

signals:
    void fieldChanged();
    //! Open the menu at (x, y) in the window.
    void asked(qreal x, qreal y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void act(const char *method);
    bool editable() const;
    bool hasSelection() const;

    QPointer<QQuickItem> field_;
    bool swallowRelease_ = false;
};
