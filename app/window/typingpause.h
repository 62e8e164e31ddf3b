#pragma once
// Whether the user is typing in one of the window's text fields: a key (or
// an input method's text) reached the focused field less than a moment ago,
// or the input method is still composing there. An import from the bus waits
// for the pause before the window goes to it, so that no key of a word being
// typed lands elsewhere than in the draft it was typed into.

#include "views/components/windowwatcher.h"

#include <QtQml/qqmlregistration.h>

class GestureClock;

class TypingPause : public WindowWatcher {
    Q_OBJECT
    QML_ELEMENT

public:
    //! How long a field must be left alone before the window may move.
    static constexpr qint64 pauseMs = 1500;

    explicit TypingPause(QQuickItem *parent = nullptr);
    ~TypingPause() override;

    //! The field of this item's window is being typed into.
    bool typing() const;
    //! Any shown window's field is being typed into.
    static bool anyTyping();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    //! The window's focused item when it takes text, else null.
    QQuickItem *textField() const;

    GestureClock &clock_;
    const QQuickItem *typedInto_ = nullptr;
    qint64 typedAt_ = 0;
};
