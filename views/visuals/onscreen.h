#pragma once
// Whether a view is worth drawing: `shown` while the item can be seen on the
// screen, `windowDrawn` once its window has drawn its first frame. A view
// that moves all the time (the turning model) runs only while shown, so a
// window where nothing moves draws no frames; a view that is costly to make
// (a 3D view) waits for the first frame, so that frame comes sooner. Views
// made after that frame are made at once.
//
//     OnScreen { id: presence; anchors.fill: parent }
//     Loader { active: presence.windowDrawn … }
//
// It is checked again on every frame the window makes and when the window is
// minimised or shown again: what scrolls it out of sight or back makes frames.

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

class OnScreen : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool windowDrawn READ windowDrawn NOTIFY windowDrawnChanged)

public:
    explicit OnScreen(QQuickItem *parent = nullptr);

    bool shown() const { return shown_; }
    bool windowDrawn() const { return windowDrawn_; }

    //! Whether `item` can be seen: its window shows its content (not
    //! minimised, not hidden after being shown; a window that is never shown,
    //! drawn by a render control, counts as showing it), the item and every
    //! ancestor are visible and not fully transparent, and some of its box
    //! lies inside the window and inside every ancestor that clips.
    static bool visibleOnScreen(const QQuickItem *item);

signals:
    void shownChanged();
    void windowDrawnChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private:
    void watch(QQuickWindow *window);
    void check();
    void setWindowDrawn();

    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frames_;
    QMetaObject::Connection visibility_;
    QMetaObject::Connection firstFrame_;
    bool shown_ = false;
    bool windowDrawn_ = false;
};
