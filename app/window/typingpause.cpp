/*
 * Records, for each TypingPause item, the last key or input-method event that reached its window's
 * focused text field, and tells whether typing still goes on. Every live instance sits in one
 * list, so anyTyping can ask them all.
 */
#include "app/window/typingpause.h"

#include "views/components/gestureclock.h"

#include <QEvent>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

namespace {

// Main thread only, as the windows are.
std::vector<const TypingPause *> &live()
{
    static std::vector<const TypingPause *> all;
    return all;
}

} // namespace

TypingPause::TypingPause(QQuickItem *parent) : WindowWatcher(parent), clock_(GestureClock::system())
{
    live().push_back(this);
}

TypingPause::~TypingPause()
{
    std::erase(live(), this);
}

QQuickItem *TypingPause::textField() const
{
    QQuickItem *focused = window_ ? window_->activeFocusItem() : nullptr;
    return focused && focused->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) ? focused : nullptr;
}

bool TypingPause::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only records the event and returns false, so no key is held back from the field.
    if (watched == window_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        if (const QQuickItem *field = textField()) {
            typedInto_ = field;
            typedAt_ = clock_.nowMs();
        }
    return false;
}

bool TypingPause::typing() const
{
    const QQuickItem *field = window_ && window_->isVisible() ? textField() : nullptr;
    if (!field)
        return false;
    // A word the input method still composes has reached no draft yet.
    if (!field->property("preeditText").toString().isEmpty())
        return true;
    // A key in another field, or one pauseMs (1500 ms) or more ago, is no typing. With a key at 0
    // ms, 1400 ms still counts as typing and 1500 ms does not.
    return field == typedInto_ && clock_.nowMs() - typedAt_ < pauseMs;
}

bool TypingPause::anyTyping()
{
    return std::ranges::any_of(live(), [](const TypingPause *watch) { return watch->typing(); });
}
