/*
 * Tracks whether an item can be seen on screen and whether its window has drawn a frame. watch()
 * follows the item's current window: it rechecks on every afterAnimating and visibility change and
 * waits for the first frameSwapped. check() recomputes `shown` from visibleOnScreen() and emits
 * only on change. A dynamic property on the window remembers the first frame, so watches made
 * later pick it up at once.
 */
#include "views/visuals/onscreen.h"

#include <QQuickWindow>

namespace {

// Set on a window once it has drawn a frame, for the watches made after it.
constexpr char kDrawn[] = "orbelWindowDrawn";

bool windowShowsContent(const QQuickWindow *window)
{
    if (!window->isVisible())
        return true; // drawn by a render control, or not shown yet: its first frame rechecks
    return window->visibility() != QWindow::Minimized && window->isExposed();
}

} // namespace

OnScreen::OnScreen(QQuickItem *parent) : QQuickItem(parent) {}

bool OnScreen::visibleOnScreen(const QQuickItem *item)
{
    const QQuickWindow *window = item->window();
    if (!window || !windowShowsContent(window))
        return false;
    // Example: a 100×100 item at x = -50 in a 400-wide window keeps a 50×100 box; each clipping
    // ancestor cuts it further.
    QRectF seen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    seen &= QRectF(QPointF(0, 0), window->size());
    // The walk starts at the item itself, so the item's own visibility and opacity count too.
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
        if (at != item && at->clip())
            seen &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    }
    return !seen.isEmpty();
}

void OnScreen::componentComplete()
{
    QQuickItem::componentComplete();
    watch(window());
}

void OnScreen::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
    else if (change == ItemVisibleHasChanged)
        check();
}

void OnScreen::watch(QQuickWindow *window)
{
    // For the same window the connections stay as they are, and only a recheck is needed.
    if (window == window_) {
        check();
        return;
    }
    disconnect(frames_);
    disconnect(visibility_);
    disconnect(firstFrame_);
    window_ = window;
    if (window) {
        frames_ = connect(window, &QQuickWindow::afterAnimating, this, &OnScreen::check);
        visibility_ = connect(window, &QWindow::visibilityChanged, this, &OnScreen::check);
        if (window->property(kDrawn).toBool())
            setWindowDrawn();
        else
            firstFrame_ = connect(window, &QQuickWindow::frameSwapped, this, &OnScreen::setWindowDrawn);
    }
    check();
}

void OnScreen::check()
{
    // Before completion `shown` stays false whatever the geometry.
    const bool now = isComponentComplete() && visibleOnScreen(this);
    if (now != shown_) {
        shown_ = now;
        emit shownChanged();
    }
}

void OnScreen::setWindowDrawn()
{
    disconnect(firstFrame_);
    if (window_)
        window_->setProperty(kDrawn, true);
    // windowDrawn only ever turns true; a later change of window does not reset it.
    if (!windowDrawn_) {
        windowDrawn_ = true;
        emit windowDrawnChanged();
    }
}
