#include "views/components/focusframe.h"

#include <QQuickWindow>

#include <algorithm>

namespace {

// The item to ring for the focused one.
QQuickItem *ringTarget(QQuickItem *focused)
{
    if (!focused)
        return nullptr;
    if (auto *other = focused->property("focusRingTarget").value<QQuickItem *>())
        return other;
    return focused;
}

// A menu draws its own current entry (and the ring stays off the whole menu);
// the window's own root holds no control.
bool ringable(const QQuickItem *item, const QQuickWindow *window)
{
    if (!item || item == window->contentItem() || item->inherits("QQuickMenuItem"))
        return false;
    if (item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
        if (at->inherits("QQuickPopupItem") && at->parent() && at->parent()->inherits("QQuickMenu"))
            return false;
    }
    return true;
}

// The focused item's own word on the radius, else the ringed item's shape.
qreal cornerRadius(const QQuickItem *focused, const QQuickItem *item)
{
    if (const QVariant value = focused->property("focusRingRadius"); value.isValid())
        return value.toReal();
    for (const char *name : {"focusRingRadius", "radius"}) {
        const QVariant value = item->property(name);
        if (value.isValid())
            return value.toReal();
    }
    if (const auto *background = item->property("background").value<QQuickItem *>())
        if (const QVariant value = background->property("radius"); value.isValid())
            return value.toReal();
    return 4;
}

// The item's own box (a text field's bounding rectangle is its text's).
QRectF box(const QQuickItem *item) { return QRectF(0, 0, item->width(), item->height()); }

// The item's rectangle in the scene, cut by every clipping item around it.
QRectF visibleRect(const QQuickItem *item)
{
    QRectF rect = item->mapRectToScene(box(item));
    for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem())
        if (at->clip())
            rect &= at->mapRectToScene(box(at));
    return rect;
}

// The content offset that shows [start, start + length) in the first `band`
// of a view `size` long, scrolled to `now` of `extent`: unchanged when it is
// in sight already.
qreal offsetShowing(qreal now, qreal start, qreal length, qreal band, qreal size, qreal extent)
{
    const qreal margin = 12;
    qreal to = now;
    if (length > band - 2 * margin) {
        // Longer than the view (a text area with its own scrolling): only
        // one wholly out of sight is brought in, top first.
        if (start + length < 0 || start > band)
            to = now + start - margin;
    } else if (start < margin)
        to = now + start - margin;
    else if (start + length > band - margin)
        to = now + std::min(start - margin, start + length - band + margin);
    return std::clamp(to, 0.0, std::max(0.0, extent - size));
}

// How much of the view's bottom the cover hides (0 when it lies elsewhere).
qreal hiddenBottom(const QQuickItem *view, const QQuickItem *cover)
{
    if (!cover || !cover->isVisible())
        return 0;
    const QRectF seen = view->mapRectToScene(box(view));
    const QRectF over = cover->mapRectToScene(box(cover));
    if (over.top() >= seen.bottom() || over.bottom() < seen.center().y())
        return 0;
    return seen.bottom() - over.top();
}

// Scrolls every view around the item (nearest first) so the item lies inside
// it, above the cover.
void reveal(QQuickItem *item, const QQuickItem *cover)
{
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        // A list keeps its own current row in sight.
        if (!view->inherits("QQuickFlickable") || view->inherits("QQuickItemView"))
            continue;
        const QRectF in = view->mapRectFromItem(item, box(item));
        const qreal y = view->property("contentY").toReal();
        const qreal x = view->property("contentX").toReal();
        const qreal toY = offsetShowing(y, in.top(), in.height(), view->height() - hiddenBottom(view, cover), view->height(),
                                        view->property("contentHeight").toReal());
        const qreal toX = offsetShowing(x, in.left(), in.width(), view->width(), view->width(), view->property("contentWidth").toReal());
        if (toY != y)
            view->setProperty("contentY", toY);
        if (toX != x)
            view->setProperty("contentX", toX);
    }
}

} // namespace

FocusFrame::FocusFrame(QQuickItem *parent) : QQuickItem(parent)
{
    setEnabled(false); // takes no input: clicks go to what lies below
    setZ(2000000);     // over the pop-up layer
}

void FocusFrame::setCover(QQuickItem *cover)
{
    if (cover_ == cover)
        return;
    cover_ = cover;
    emit coverChanged();
}

void FocusFrame::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        watch(data.window);
}

void FocusFrame::watch(QQuickWindow *window)
{
    if (window_ == window)
        return;
    if (window_) {
        window_->removeEventFilter(this);
        disconnect(window_, nullptr, this, nullptr);
    }
    window_ = window;
    if (!window_)
        return;
    window_->installEventFilter(this);
    connect(window_, &QQuickWindow::activeFocusItemChanged, this, &FocusFrame::focusMoved);
    connect(window_, &QQuickWindow::afterAnimating, this, &FocusFrame::follow);
    // Over every item of the window, pop-ups included; our own geometry is in
    // scene coordinates.
    QMetaObject::invokeMethod(this, [this] {
        if (window_ && parentItem() != window_->contentItem())
            setParentItem(window_->contentItem());
    }, Qt::QueuedConnection);
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!keyboard_) {
            keyboard_ = true;
            follow();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        if (keyboard_) {
            keyboard_ = false;
            follow();
        }
        break;
    default:
        break;
    }
    return QQuickItem::eventFilter(watched, event);
}

void FocusFrame::focusMoved()
{
    if (keyboard_ && window_)
        if (QQuickItem *target = ringTarget(window_->activeFocusItem()); target && ringable(target, window_))
            reveal(target, cover_);
    follow();
}

void FocusFrame::follow()
{
    QQuickItem *target = window_ ? ringTarget(window_->activeFocusItem()) : nullptr;
    bool show = keyboard_ && target && ringable(target, window_);
    if (show) {
        const QRectF ring = visibleRect(target).adjusted(-outset, -outset, outset, outset);
        show = ring.width() > 2 * outset && ring.height() > 2 * outset;
        if (show) {
            const QPointF at = parentItem() ? parentItem()->mapFromScene(ring.topLeft()) : ring.topLeft();
            setPosition(at);
            setSize(ring.size());
            const qreal radius = cornerRadius(window_->activeFocusItem(), target) + outset;
            if (radius != radius_) {
                radius_ = radius;
                emit radiusChanged();
            }
        }
    }
    QQuickItem *ringed = show ? target : nullptr;
    if (ringed != ringed_) {
        ringed_ = ringed;
        emit ringedChanged();
    }
    if (show != shown_) {
        shown_ = show;
        emit shownChanged();
    }
}
