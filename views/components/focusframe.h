#pragma once
// The window's one focus ring: it lies around the item that has the keyboard
// focus, over everything (pop-ups included), while the user works with the
// keyboard. A click or a touch hides it until the next key press, so
// pointing at controls shows no rings, and a key press shows it again.
//
// The ring follows its item as it moves (a list scrolls, a card slides), is
// cut where a clipping view cuts its item, and scrolls a view that holds an
// item focused from the keyboard until the item is in sight, above the
// `cover` (the floating action bar) where that lies over the view. An item may
// name another to ring (`focusRingTarget`, e.g. the carousel its middle
// card) and the ring's corner radius (`focusRingRadius`; else its own
// `radius` or its background's).

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class FocusFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    //! Whether the ring is drawn: keyboard use, and a visible focused control.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    //! The ring's corner radius.
    Q_PROPERTY(qreal radius READ radius NOTIFY radiusChanged)
    //! The item the ring lies around (nullptr while none).
    Q_PROPERTY(QQuickItem *ringed READ ringed NOTIFY ringedChanged)
    //! An item floating over the bottom of the views (the action bar): a
    //! control focused from the keyboard is scrolled to the band above it.
    Q_PROPERTY(QQuickItem *cover READ cover WRITE setCover NOTIFY coverChanged)

public:
    explicit FocusFrame(QQuickItem *parent = nullptr);

    bool shown() const { return shown_; }
    qreal radius() const { return radius_; }
    QQuickItem *ringed() const { return ringed_; }
    QQuickItem *cover() const { return cover_; }
    void setCover(QQuickItem *cover);

    //! How far the ring lies outside its item.
    static constexpr qreal outset = 3;

signals:
    void shownChanged();
    void radiusChanged();
    void ringedChanged();
    void coverChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    void focusMoved();
    void follow();

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> ringed_;
    QPointer<QQuickItem> cover_;
    bool keyboard_ = false;
    bool shown_ = false;
    qreal radius_ = 6;
};
